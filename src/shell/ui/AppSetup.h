#pragma once

class QApplication;

// Makes the application right to left, maps the fonts the windows name (Tahoma, Nazanin,
// Titr) onto Persian-capable fonts installed from Debian's packages and loads Qt's Persian
// translations.
void SetupApplicationLook(QApplication &app);

// Installs Qt's own Persian translations on app; false when they are not installed.
bool LoadQtPersianTranslations(QApplication &app);
