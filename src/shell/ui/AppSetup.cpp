#include "shell/ui/AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtPersianTranslations(QApplication &app)
{
    // Qt's own dialogs and standard buttons (file choosers, Ok/Cancel) speak Persian too:
    // Debian's qt6-translations-l10n puts qtbase_fa.qm beside Qt's other translations.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

void SetupApplicationLook(QApplication &app)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);

    // The windows are laid out for these Windows fonts; stand in the nearest Persian fonts.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Nazanin"),
                               {QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("B Nazanin"),
                               {QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("B Titr"),
                               {QStringLiteral("Titr"), QStringLiteral("Noto Kufi Arabic")});

    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    app.setFont(font);
    app.setApplicationName(QStringLiteral("Tarnolis"));
    app.setApplicationDisplayName(QStringLiteral("نرم افزار صندوق مکانیزه فروش تارنولیس"));
    app.setOrganizationName(QStringLiteral("Tarnolis"));
    LoadQtPersianTranslations(app);
}
