import QtQuick
import QtQuick.Dialogs

// The dialog KFilePicker shows: open (one or several files, read from selectedFiles once
// accepted) or save (selectedFile).
FileDialog {
    property bool multiple: false
    property bool saving: false
    fileMode: saving ? FileDialog.SaveFile : multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
}
