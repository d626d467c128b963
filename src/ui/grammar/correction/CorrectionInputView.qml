import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The text to check: a field of 4 to 8 visible lines with paste and clear, and the paid check button. Enter checks at
// once, without the button's balance test.
ScrollView {
    id: view

    property alias text: field.text

    signal checkRequested

    contentWidth: availableWidth

    onVisibleChanged: {
        if (visible)
            field.forceActiveFocus();
    }
    Component.onCompleted: {
        if (visible)
            field.forceActiveFocus();
    }

    ColumnLayout {
        width: view.availableWidth
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: fieldColumn.implicitHeight + 16
            radius: 12
            color: "transparent"
            border.color: Theme.outlineVariant

            ColumnLayout {
                id: fieldColumn

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                anchors.leftMargin: 16
                spacing: 0

                Label {
                    text: "Текст для проверки"
                    font: Theme.bodySmall
                    color: field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
                }
                RowLayout {
                    spacing: 0

                    FontMetrics {
                        id: metrics

                        font: field.font
                    }
                    Flickable {
                        id: scroller

                        readonly property real padding: field.topPadding + field.bottomPadding

                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredHeight: Math.min(Math.max(field.implicitHeight, 4 * metrics.lineSpacing + padding),
                                                         8 * metrics.lineSpacing + padding)
                        contentWidth: width
                        contentHeight: field.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        ScrollBar.vertical: ScrollBar {}

                        TextArea.flickable: TextArea {
                            id: field

                            objectName: "correctionField"
                            placeholderText: "Введите или вставьте текст на английском"
                            wrapMode: TextEdit.Wrap
                            background: null
                            leftPadding: 0
                            Accessible.name: "Текст для проверки"
                            // Tab moves on instead of typing a tab.
                            Keys.onTabPressed: event => {
                                event.accepted = true;
                                field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                            }
                            Keys.onBacktabPressed: event => {
                                event.accepted = true;
                                field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                            }
                            // Enter checks the text instead of starting a new line.
                            Keys.onReturnPressed: event => {
                                event.accepted = true;
                                view.checkRequested();
                            }
                            Keys.onEnterPressed: event => {
                                event.accepted = true;
                                view.checkRequested();
                            }
                        }
                    }
                    Column {
                        Layout.alignment: Qt.AlignTop

                        IconAction {
                            objectName: "pasteButton"
                            glyph: "content_paste"
                            tip: "Вставить"
                            onClicked: {
                                const pasted = Clipboard.text();
                                if (pasted !== "")
                                    field.text = pasted;
                            }
                        }
                        IconAction {
                            objectName: "clearButton"
                            glyph: "clear"
                            tip: "Очистить"
                            onClicked: field.clear()
                        }
                    }
                }
            }
        }
        FeatureButton {
            objectName: "checkButton"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 20
            feature: FeatureGate.Correction
            label: "Проверить"
            onActivated: view.checkRequested()
        }
    }
}
