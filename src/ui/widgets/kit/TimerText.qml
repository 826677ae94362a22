import QtQuick
import Kestrelmed

// The prefix followed by the time elapsed since date, refreshed every 10 seconds.
Text {
    id: root
    property alias prefix: timerModel.prefix
    property alias date: timerModel.date
    property alias interval: timerModel.interval
    text: timerModel.text
    color: ThemeModel.secondaryTextColor
    font.pixelSize: 12
    TimerTextModel { id: timerModel }
}
