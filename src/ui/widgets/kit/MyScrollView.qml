import QtQuick
import QtQuick.Controls

// A scrollable page body; children are stacked in a column as wide as the view, `spacing` apart.
ScrollView {
    id: root
    default property alias content: column.data
    clip: true
    contentWidth: availableWidth
    Column {
        id: column
        width: root.availableWidth
        spacing: root.spacing
    }
}
