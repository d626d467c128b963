import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// A checked text: the marked comparison, the translation, the corrected text (copied on a long press), the remarks,
// and either a new check or, after a failure, the retry.
ScrollView {
    id: view

    property correctionState correction
    readonly property real windowWidth: Window.width

    signal retryRequested
    signal resetRequested

    function focusResults() {
        markedText.forceActiveFocus();
    }

    contentWidth: availableWidth

    ColumnLayout {
        width: view.availableWidth
        spacing: 16

        SectionCard {
            objectName: "markedCard"
            Layout.fillWidth: true
            Layout.topMargin: 12
            title: "Исходный текст"

            CorrectedTextView {
                id: markedText

                objectName: "markedText"
                width: parent.width
                correction: view.correction
            }
        }
        SectionCard {
            Layout.fillWidth: true
            title: "Перевод"

            Label {
                objectName: "translation"
                width: parent.width
                text: view.correction.translation
                textFormat: Text.PlainText
                font.family: Theme.bodyLarge.family
                font.pixelSize: ResponsiveFont.size(Theme.bodyLarge.pixelSize, view.windowWidth)
                wrapMode: Text.Wrap
                Accessible.name: text
            }
        }
        SectionCard {
            Layout.fillWidth: true
            title: "Исправленный текст"

            CopyText {
                id: correctedCopy

                objectName: "correctedCopy"
                width: parent.width
                text: view.correction.correctedText

                RowLayout {
                    width: parent.width
                    spacing: 8

                    Label {
                        objectName: "correctedText"
                        Layout.fillWidth: true
                        text: view.correction.correctedText
                        textFormat: Text.PlainText
                        font.family: Theme.titleMedium.family
                        font.pixelSize: ResponsiveFont.size(Theme.titleMedium.pixelSize, view.windowWidth)
                        font.weight: Font.DemiBold
                        color: Theme.primary
                        wrapMode: Text.Wrap
                        Accessible.name: text
                    }
                    ToolButton {
                        objectName: "copyButton"
                        Layout.alignment: Qt.AlignTop
                        Accessible.name: "Скопировать исправленный текст"
                        ToolTip.text: "Скопировать"
                        ToolTip.visible: hovered
                        contentItem: Icon {
                            name: "content_copy"
                            size: 20
                            color: Theme.outline
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: correctedCopy.copy()
                    }
                }
            }
        }
        SectionCard {
            objectName: "tipsCard"
            visible: view.correction.tips.length > 0
            Layout.fillWidth: true
            title: "Замечания"

            Column {
                width: parent.width

                Repeater {
                    model: view.correction.tips

                    RowLayout {
                        id: tipRow

                        required property string modelData

                        width: parent.width
                        spacing: 8

                        Icon {
                            Layout.alignment: Qt.AlignTop
                            Layout.bottomMargin: 8
                            name: "tips_and_updates"
                            size: 18
                            color: Theme.primary
                        }
                        Label {
                            objectName: "tip"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.bottomMargin: 8
                            text: tipRow.modelData
                            textFormat: Text.PlainText
                            font.family: Theme.bodyMedium.family
                            font.pixelSize: ResponsiveFont.size(Theme.bodyMedium.pixelSize, view.windowWidth)
                            wrapMode: Text.Wrap
                            Accessible.name: text
                        }
                    }
                }
            }
        }
        RetryWidget {
            objectName: "retryButton"
            visible: view.correction.isFailed
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            onClicked: view.retryRequested()
        }
        Button {
            id: newCheck

            objectName: "newCheckButton"
            visible: !view.correction.isFailed
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            text: "Новая проверка"
            Accessible.name: text
            onClicked: view.resetRequested()

            contentItem: Row {
                spacing: 8

                Icon {
                    name: "refresh"
                    size: 20
                    color: Theme.onPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: newCheck.text
                    font: Theme.labelLarge
                    color: Theme.onPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: newCheck.down ? Qt.darker(Theme.primary, 1.1) : Theme.primary
            }
        }
    }
}
