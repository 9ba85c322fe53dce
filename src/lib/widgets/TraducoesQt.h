#pragma once
// Qt's own texts (the file dialog of "Salvar PDF", standard buttons, the
// context menu of a text box) in Brazilian Portuguese, from the translations
// installed with Qt (Debian: qt6-translations-l10n).
class QCoreApplication;
class QTranslator;

namespace pcp {

// Loads and installs "qtbase_pt_BR" from Qt's translations folder, once per
// application. Null when the file is not installed: Qt's texts stay in English.
QTranslator* carregaTraducoesDoQt(QCoreApplication& app);

}  // namespace pcp
