#pragma once

class QApplication;

// Makes the application right to left and maps the fonts the windows name
// (Tahoma, Nazanin, Titr) onto Persian-capable fonts installed from Debian's packages.
void SetupApplicationLook(QApplication &app);
