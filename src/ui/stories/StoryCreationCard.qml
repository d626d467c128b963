import QtQuick
import QtQuick.Controls
import Quillora

// The personal-story offer: idle with the button that opens the level sheet, busy while the story is written.
Rectangle {
    id: card

    property bool isBusy
    readonly property real windowWidth: Window.width

    signal createRequested

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant

    Column {
        id: column

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 0

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            Rectangle {
                width: 36
                height: 36
                radius: 10
                color: Theme.primaryContainer

                Icon {
                    anchors.centerIn: parent
                    name: "menu_book"
                    color: Theme.onPrimaryContainer
                }
            }
            Label {
                objectName: "cardTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: card.isBusy ? "Создание истории..." : "Персональная история"
                font.family: Theme.titleMedium.family
                font.weight: Theme.titleMedium.weight
                font.pixelSize: ResponsiveFont.size(Theme.titleMedium.pixelSize, card.windowWidth)
                color: Theme.onSurface
                Accessible.name: text
            }
            BusyIndicator {
                objectName: "busy"
                visible: card.isBusy
                running: visible
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 20
                implicitHeight: 20
                padding: 0
                Accessible.name: "Создание истории"
            }
        }
        Item {
            width: 1
            height: 8
        }
        Label {
            width: parent.width
            text: card.isBusy ? "Подбираем тему и сложность текста. Это займет несколько секунд."
                              : "Выберите уровень сложности и создавайте истории с новыми словами из вашего словаря."
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            Accessible.name: text
        }
        Item {
            visible: !card.isBusy
            width: 1
            height: 16
        }
        Button {
            objectName: "createButton"
            visible: !card.isBusy
            width: parent.width
            text: "Создать историю"
            Accessible.name: text
            onClicked: card.createRequested()

            contentItem: Item {
                implicitHeight: 24

                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    Icon {
                        name: "add"
                        size: 20
                        color: Theme.primary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        text: "Создать историю"
                        font: Theme.labelLarge
                        color: Theme.primary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
