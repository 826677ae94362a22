pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// A bulk upload under its title, marked with a red "* " when required.
FileBulkUploadWidget {
    id: root
    property string title
    property bool required: false

    header: Component {
        StarText {
            title: root.title
            showStar: root.required
            titleSize: 13
        }
    }
}
