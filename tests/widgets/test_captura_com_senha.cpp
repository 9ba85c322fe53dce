// The capture of a screen that asks for a password while it opens (an
// access code checked on show): the dialog is cancelled instead of waiting
// for an answer, and the screen is pictured as it stood behind it.
#include "ScreenCapture.h"
#include "ScreenRegistry.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

// Asks a password when shown; without it the screen closes itself.
class TelaComSenha : public QWidget {
public:
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        new QLabel(u"Dados carregados"_s, this);
        QDialog senha(this);
        senha.setWindowTitle(u"Entre com a senha 81"_s);
        if (senha.exec() != QDialog::Accepted)
            QTimer::singleShot(0, this, &QWidget::close);
    }
};

TEST(CaptureScreens, CancelsAPasswordAskedOnShowAndPicturesTheScreenBehindIt)
{
    QTemporaryDir dir;
    ScreenRegistry screens;
    screens.add(u"TfoConsCusto"_s, [] {
        auto* w = new TelaComSenha;
        w->resize(300, 120);
        return static_cast<QWidget*>(w);
    });
    CaptureReport report;
    EXPECT_TRUE(captureScreens(dir.path(), &report, &screens)) << report.problems.join(u'\n').toStdString();
    const QString file = dir.filePath(u"TfoConsCusto.png"_s);
    EXPECT_EQ(report.files, QStringList{file});
    EXPECT_EQ(QImage(file).width(), 300);
    EXPECT_EQ(report.messages, QStringList{u"TfoConsCusto: diálogo cancelado: Entre com a senha 81"_s});
    EXPECT_EQ(screens.find(u"TfoConsCusto"_s), nullptr);  // it closed itself
}

}  // namespace
