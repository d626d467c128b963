import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// One dictionary entry: the word and its translation, its meaning, "Добавить" (or "Добавлено" once added) and its
// examples with their translations.
Rectangle {
    id: card

    property dictionaryEntryValue entry
    property bool added
    readonly property real windowWidth: Window.width

    signal addRequested

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.surfaceContainerLow
    border.color: Theme.faintOutline

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: card.width - 32
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8

                Label {
                    objectName: "headline"
                    Layout.fillWidth: true
                    text: card.entry.word + " \u2014 " + card.entry.translation
                    font.family: Theme.titleMedium.family
                    font.pixelSize: ResponsiveFont.size(Theme.titleMedium.pixelSize, card.windowWidth)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Accessible.name: text
                }
                Label {
                    objectName: "meaning"
                    Layout.fillWidth: true
                    text: card.entry.meaning
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: ResponsiveFont.size(Theme.bodyMedium.pixelSize, card.windowWidth)
                    font.italic: true
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    Accessible.name: text
                }
            }
            Rectangle {
                objectName: "addedLabel"
                visible: card.added
                Layout.alignment: Qt.AlignTop
                implicitWidth: addedRow.implicitWidth + 16
                implicitHeight: addedRow.implicitHeight + 12
                radius: 8
                color: Theme.primaryContainer
                Accessible.role: Accessible.StaticText
                Accessible.name: "Добавлено"

                Row {
                    id: addedRow

                    anchors.centerIn: parent
                    spacing: 4

                    Icon {
                        name: "check"
                        size: 18
                        color: Theme.onPrimaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        text: "Добавлено"
                        font: Theme.labelMedium
                        color: Theme.onPrimaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Button {
                id: addButton

                objectName: "addButton"
                visible: !card.added
                Layout.alignment: Qt.AlignTop
                text: "Добавить"
                Accessible.name: "Добавить: " + card.entry.word
                onClicked: card.addRequested()

                contentItem: Row {
                    spacing: 8

                    Icon {
                        name: "add"
                        size: 20
                        color: Theme.onSecondaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        text: addButton.text
                        font: Theme.labelLarge
                        color: Theme.onSecondaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: addButton.down ? Qt.darker(Theme.secondaryContainer, 1.1) : Theme.secondaryContainer
                }
            }
        }
        Rectangle {
            objectName: "examplesDivider"
            visible: card.entry.examples.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 12
            implicitHeight: 1
            color: Theme.outlineVariant
        }
        Repeater {
            model: card.entry.examples

            ColumnLayout {
                id: example

                required property var modelData

                objectName: "example"
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                spacing: 0

                Label {
                    objectName: "exampleText"
                    Layout.fillWidth: true
                    text: example.modelData.text
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: ResponsiveFont.size(Theme.bodyMedium.pixelSize, card.windowWidth)
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                    Accessible.name: text
                }
                Label {
                    objectName: "exampleTranslation"
                    Layout.fillWidth: true
                    text: example.modelData.translation
                    font.family: Theme.bodySmall.family
                    font.pixelSize: ResponsiveFont.size(Theme.bodySmall.pixelSize, card.windowWidth)
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    Accessible.name: text
                }
            }
        }
    }
}
