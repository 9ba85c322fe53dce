// Qt's own dialogs in Portuguese: the file dialog of "Salvar PDF" and the
// standard buttons read their texts from Qt's installed translations.
#include "TraducoesQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TraducoesQt, QtsOwnDialogsSpeakPortuguese)
{
    // Without qtbase_pt_BR.qm the texts would stay in English, so the test is skipped.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_pt_BR.qm"_s))
        GTEST_SKIP() << "Qt's Portuguese translations are not installed (qt6-translations-l10n)";
    QTranslator* traducao = pcp::carregaTraducoesDoQt(*qApp);
    ASSERT_NE(traducao, nullptr);
    // A second call returns the same translator rather than installing another one.
    EXPECT_EQ(pcp::carregaTraducoesDoQt(*qApp), traducao) << "installed once";

    QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    // The & mnemonic markers are removed before the texts are compared.
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_s);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Close)->text().remove(u'&'), u"Fechar"_s);

    QFileDialog salvar(nullptr, u"Salvar PDF"_s);
    // The non-native dialog is built from Qt widgets, so findChild can reach its button box.
    salvar.setOption(QFileDialog::DontUseNativeDialog);
    salvar.setAcceptMode(QFileDialog::AcceptSave);
    auto* caixa = salvar.findChild<QDialogButtonBox*>();
    ASSERT_NE(caixa, nullptr);
    // If no button has the Save role, the first button's text is checked instead.
    EXPECT_EQ(caixa->button(QDialogButtonBox::Save)
                  ? caixa->button(QDialogButtonBox::Save)->text().remove(u'&')
                  : caixa->buttons().value(0)->text().remove(u'&'),
              u"Salvar"_s);

    // The translator is removed before it is deleted, so Qt no longer uses it once it is freed.
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
}
