import QtQuick
import QtQuick.Dialogs

// The open dialog KFilePicker shows; it reads selectedFiles once accepted.
FileDialog {
    property bool multiple: false
    fileMode: multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
}
