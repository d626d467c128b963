import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillora

// The running build's number and, when a newer build is offered, the invitation to download it. At most 500 wide,
// centred; the whole card is tappable only while an update is available and an action is given.
Item {
    id: card

    property string currentVersionText
    property string availableVersionText // empty when none
    property bool updateAvailable
    property bool checking
    property var action: null // run on a tap; null when none
    readonly property bool tappable: updateAvailable && typeof action === "function"

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    AbstractButton {
        id: surface

        objectName: "surface"
        width: Math.min(card.width, 500)
        height: card.height
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 500)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 16
        hoverEnabled: card.tappable
        focusPolicy: card.tappable ? Qt.StrongFocus : Qt.NoFocus
        // Only the tappable card is a control; otherwise its texts stand on their own.
        Accessible.role: Accessible.Button
        Accessible.name: "Доступно обновление"
        Accessible.ignored: !card.tappable
        onClicked: {
            const action = card.action;
            if (card.tappable)
                action();
        }

        background: Item {
            RaisedSurface {
                anchors.fill: parent
                radius: 12
                color: Theme.surfaceContainerLow
            }
            // The press and hover highlight, with the card's rounded outline.
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.onSurface
                opacity: !card.tappable ? 0 : surface.pressed ? 0.1 : surface.hovered || surface.visualFocus ? 0.08 : 0
            }
        }

        contentItem: RowLayout {
            spacing: 16

            Item {
                objectName: "leadingIcon"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignVCenter

                BusyIndicator {
                    objectName: "progress"
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    padding: 0
                    visible: card.checking
                    running: visible
                    opacity: 0.7
                    Material.accent: Theme.primary
                    Accessible.name: "Загрузка"
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !card.checking
                    radius: 10
                    color: card.updateAvailable ? Theme.primaryContainer : Theme.surfaceContainerHighest

                    Icon {
                        objectName: "statusIcon"
                        anchors.centerIn: parent
                        name: card.updateAvailable ? "system_update" : "check_circle"
                        size: 22
                        color: card.updateAvailable ? Theme.onPrimaryContainer : Theme.outline
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4

                Label {
                    Layout.fillWidth: true
                    text: !card.checking && card.updateAvailable ? "Доступно обновление" : "Версия приложения"
                    wrapMode: Text.Wrap
                    color: Theme.onSurface
                    font.family: Theme.titleMedium.family
                    font.pixelSize: Theme.titleMedium.pixelSize
                    font.weight: Font.DemiBold
                    Accessible.name: text
                }
                // Roboto's figures are tabular already.
                Label {
                    Layout.fillWidth: true
                    visible: card.checking || card.updateAvailable
                    text: card.checking ? card.currentVersionText : "Текущая: " + card.currentVersionText
                                          + " → Доступная: " + (card.availableVersionText || "—")
                    wrapMode: Text.Wrap
                    color: Theme.onSurfaceVariant
                    font: Theme.bodyMedium
                    Accessible.name: text
                }
                Label {
                    Layout.fillWidth: true
                    visible: !card.checking && card.updateAvailable
                    text: "Нажмите, чтобы обновить"
                    wrapMode: Text.Wrap
                    color: Theme.primary
                    font.family: Theme.labelMedium.family
                    font.pixelSize: Theme.labelMedium.pixelSize
                    font.weight: Font.Medium
                    Accessible.name: text
                }
                RowLayout {
                    visible: !card.checking && !card.updateAvailable
                    spacing: 8

                    Label {
                        Layout.alignment: Qt.AlignBaseline
                        text: card.currentVersionText
                        color: Theme.onSurfaceVariant
                        font: Theme.bodyMedium
                        Accessible.name: text
                    }
                    Label {
                        Layout.alignment: Qt.AlignBaseline
                        text: "— нет обновлений"
                        color: Theme.outline
                        font.family: Theme.bodyMedium.family
                        font.pixelSize: 13
                        Accessible.name: text
                    }
                }
            }
            Icon {
                objectName: "chevron"
                Layout.alignment: Qt.AlignVCenter
                visible: card.tappable
                name: "chevron_right"
                size: 28
                color: Theme.primary
            }
        }
    }
}
