import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// One promo code with its worth; a long press copies the code, the share button hands it on.
CopyText {
    id: card

    required property string promoCode
    required property double numberOfCoins

    signal shareRequested

    objectName: "promoCodeCard"
    text: promoCode
    implicitHeight: box.implicitHeight
    Accessible.role: Accessible.ListItem
    Accessible.name: promoCode + ", " + numberOfCoins + " coins"

    Rectangle {
        id: box

        width: card.width
        implicitHeight: row.implicitHeight + 24
        radius: 12
        color: Theme.surfaceContainerLow

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Label {
                    id: code

                    objectName: "codeText"
                    Layout.fillWidth: true
                    text: card.promoCode
                    font: Theme.titleMedium
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2

                    // A longer code fades out over its last line into the card.
                    Rectangle {
                        objectName: "codeFade"
                        visible: code.truncated
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: code.height / Math.max(1, code.lineCount)
                        gradient: Gradient {
                            GradientStop {
                                position: 0
                                color: Qt.rgba(box.color.r, box.color.g, box.color.b, 0)
                            }
                            GradientStop {
                                position: 1
                                color: box.color
                            }
                        }
                    }
                }
                Label {
                    objectName: "codeCoins"
                    text: card.numberOfCoins + " coins"
                    font: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                }
            }
            ToolButton {
                objectName: "shareButton"
                text: "share"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                Accessible.name: "Поделиться: " + card.promoCode
                ToolTip.text: "Поделиться"
                ToolTip.visible: hovered
                onClicked: card.shareRequested()
            }
        }
    }
}
