pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// Every component of the shared kit with sample data. Pages 0 and 1 show the widgets,
// page 2 onwards one dialog each (alert, date picker, action sheet, photo cropper,
// text input, centre dialog).
Rectangle {
    id: root
    property int page: 0
    color: ThemeModel.backgroundColor

    component Sample: Column {
        id: sample
        property string label: ""
        default property alias body: holder.data
        width: 420
        spacing: 4
        Text { text: sample.label; color: ThemeModel.mutedTextColor; font.pixelSize: 11; font.family: "monospace" }
        Rectangle {
            width: parent.width
            height: holder.childrenRect.height + 16
            color: ThemeModel.surfaceColor
            border.color: ThemeModel.fieldLineColor
            Item { id: holder; x: 8; y: 8; width: parent.width - 16; height: childrenRect.height }
        }
    }

    Flickable {
        anchors.fill: parent
        visible: root.page <= 1
        contentHeight: flow.height + 24
        clip: true
        Flow {
            id: flow
            x: 12; y: 12
            width: parent.width - 24
            spacing: 12

            // Page 0: chrome, buttons, form rows.
            Sample { visible: root.page === 0; label: "MyAppBar"
                MyAppBar { title: "案件详情" } }
            Sample { visible: root.page === 0; label: "AppBarTitle · SemicircleWidget (Top/Right/Bottom/Left)"
                Row { spacing: 24
                    AppBarTitle { title: "调解案件" }
                    Repeater { model: [SemicircleWidget.Top, SemicircleWidget.Right, SemicircleWidget.Bottom, SemicircleWidget.Left]
                        delegate: SemicircleWidget { required property int modelData; direction: modelData; radius: 12
                                                     color: ThemeModel.themeColor } }
                } }
            Sample { visible: root.page === 0; label: "HDivider · VDivider · RippleWidget · CardSvg"
                Row { spacing: 16; height: 44
                    Column { width: 120; spacing: 8; anchors.verticalCenter: parent.verticalCenter
                        HDivider {} HDivider { thickness: 2; color: ThemeModel.themeColor; margin: 20 } }
                    VDivider { height: 40 }
                    RippleWidget { width: 120; height: 40; radius: 8; color: ThemeModel.hoverLightColor
                        Text { anchors.centerIn: parent; text: "点击区域"; font.pixelSize: 13 } }
                    CardSvg { asset: "assets/images/icon_calendar.svg"; anchors.verticalCenter: parent.verticalCenter }
                } }
            Sample { visible: root.page === 0; label: "MyButton · ButtonProgressIndicator · LinkText · DetailTextButton"
                Flow { width: parent.width; spacing: 10
                    MyButton { text: "提交" }
                    MyButton { text: "不可用"; enabled: false }
                    MyButton { text: "外框按钮"; outlined: true }
                    MyButton { text: "提交"; loading: true; width: 80 }
                    LinkText {}
                    DetailTextButton {}
                } }
            Sample { visible: root.page === 0; label: "AppBottomButton · AppBottomButtons"
                Column { width: parent.width; spacing: 8
                    AppBottomButton { text: "提交申请" }
                    AppBottomButton { text: "提交申请"; buttonEnabled: false; borderless: true }
                    AppBottomButtons { confirmText: "确认" }
                    AppBottomButtons { cancelText: ""; confirmText: "仅确认" }
                } }
            Sample { visible: root.page === 0; label: "StarText · VerticalTitleTextFieldItem"
                Column { width: parent.width
                    StarText { title: "必填标签" }
                    VerticalTitleTextFieldItem { title: "申请人姓名"; text: "张三" }
                    VerticalTitleTextFieldItem { title: "调解金额"; inputType: InputType.Decimal }
                    VerticalTitleTextFieldItem { title: "还款日期"; hint: "请选择还款日期"; showCalendar: true
                                                 readOnlyTap: true; showStar: false }
                } }
            Sample { visible: root.page === 0; label: "HorizontalTitleTextFieldItem"
                Column { width: parent.width
                    HorizontalTitleTextFieldItem { title: "手机号码"; inputType: InputType.Phone }
                    HorizontalTitleTextFieldItem { title: "身份证号"; text: "110101199001011234"; showStar: false }
                    HorizontalTitleTextFieldItem { title: "案件类型"; hint: "请选择"; readOnlyTap: true }
                } }

            // Page 1: cells, search, codes, images, decorations.
            Sample { visible: root.page === 1; label: "TextCell"
                Column { width: parent.width
                    TextCell { title: "案件编号"; content: "TJ20260115-0032" }
                    TextCell { title: "申请时间"; content: "2026-01-15 10:22:05"; small: true }
                    TextCell { title: "状态"; contentWidget: Component { Chip { text: "调解中" } } }
                } }
            Sample { visible: root.page === 1; label: "ListCellTitle"
                Column { width: parent.width
                    ListCellTitle { title: "个人信息"; icon: "qrc:/assets/images/icon_avatar_def.png" }
                    ListCellTitle { title: "银行卡"; subtitle: "尾号 6228"; selected: true }
                    ListCellTitle { title: "无箭头"; showArrow: false }
                } }
            Sample { visible: root.page === 1; label: "MyExpansionTile (open, closed)"
                Column { width: parent.width
                    MyExpansionTile { title: "基本信息"; expanded: true
                        TextCell { title: "当事人"; content: "李四" } }
                    MyExpansionTile { title: "调解记录" }
                } }
            Sample { visible: root.page === 1; label: "CommonSearchView · Chip"
                Row { spacing: 12
                    CommonSearchView { width: 260; hint: "搜索案件编号" }
                    Chip { text: "已结案"; anchors.verticalCenter: parent.verticalCenter }
                } }
            Sample { visible: root.page === 1; label: "SmsCodeBtn (idle, counting) · SmsInputTextField"
                Column { spacing: 10
                    Row { spacing: 12
                        SmsCodeBtn {}
                        SmsCodeBtn { startAtOnce: true }
                    }
                    SmsInputTextField { Component.onCompleted: { field.text = "1234"; field.textEdited() } }
                } }
            Sample { visible: root.page === 1; label: "TimerText"
                TimerText { prefix: "已等待"; date: "2026-01-01 08:00:00" } }
            Sample { visible: root.page === 1; label: "AppImage ×3 · NetImage · MyImageWidget"
                Row { spacing: 12
                    AppImage { path: ""; width: 48; height: 48 }
                    AppImage { path: "assets/images/logo.png"; width: 48; height: 48 }
                    AppImage { path: "/no/such/file.png"; width: 48; height: 48 }
                    NetImage { address: "http://127.0.0.1:1/none.png"; width: 48; height: 48 }
                    MyImageWidget { address: "http://127.0.0.1:1/none.png"; width: 48; height: 48 }
                } }
            Sample { visible: root.page === 1; label: "CardWidget"
                Rectangle { width: parent.width; height: card.height; color: ThemeModel.backgroundColor
                    CardWidget { id: card
                        Column { width: parent.width; spacing: 4
                            Text { text: "卡片标题"; font.pixelSize: 15; font.bold: true }
                            Text { text: "卡片中的内容文字"; color: ThemeModel.secondaryTextColor; font.pixelSize: 13 } } } } }
            Sample { visible: root.page === 1; label: "MyScrollView"
                MyScrollView { width: parent.width; height: 60; spacing: 4
                    Repeater { model: 6; delegate: Text { required property int index; text: "第 " + (index + 1) + " 行" } } } }
        }
    }

    Loader {
        anchors.fill: parent
        active: root.page >= 2
        sourceComponent: Item {
            Text { x: 16; y: 16; text: "对话框 " + root.page; color: ThemeModel.mutedTextColor }
            // Popups need the window, which the item only has once it is shown.
            Timer {
                running: true
                interval: 1
                onTriggered: {
                    const dialog = [alert, picker, sheet, photo, input, centre][root.page - 2];
                    if (dialog) dialog.open();
                }
            }
            CenterAlert { id: alert; title: "提示"; content: "确定要撤回该案件吗？撤回后不可恢复。"
                          cancel: "取消"; confirm: "确定" }
            DatePickerDialog { id: picker }
            ActionSheetDialog { id: sheet; items: ["拍照", "从相册选择"] }
            IDPhotoImageEditPage { id: photo; file: "qrc:/assets/images/logo.png" }
            TextInputDialog { id: input; title: "填写备注"; hint: "请输入备注"; content: "" }
            CenterDialog { id: centre
                content: Component { Item { Text { anchors.centerIn: parent; text: "自定义内容" } } } }
        }
    }
}
