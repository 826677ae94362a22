import QtQuick
import QtQuick.Dialogs

// The folder dialog KFilePicker shows to save under a fixed name: Qt 6.4's file dialog cannot
// offer a name that does not exist yet, so the user chooses where and the name is ours.
FolderDialog {
}
