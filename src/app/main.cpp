/*
 * Links the QML plugin into the executable and starts the application through runMyApp.
 */
#include <QtQml/qqmlextensionplugin.h>

#include "manager/app_root.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

int main(int argc, char** argv) {
    return runMyApp(argc, argv);
}
