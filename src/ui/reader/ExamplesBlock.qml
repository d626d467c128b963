import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// "Примеры использования": the usage examples of the word in one outlined panel, divided by thin lines.
ColumnLayout {
    id: block

    // of exampleValue
    property var examples: []
    readonly property real windowWidth: Window.width

    objectName: "examplesBlock"
    spacing: 8

    Label {
        text: "Примеры использования"
        font.family: Theme.titleSmall.family
        font.pixelSize: Theme.titleSmall.pixelSize
        font.weight: Font.DemiBold
        color: Theme.onSurface
        Accessible.name: text
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: list.implicitHeight
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.faintOutline

        Column {
            id: list

            width: parent.width

            Repeater {
                model: block.examples

                delegate: Column {
                    id: example

                    required property var modelData
                    required property int index

                    width: list.width

                    Rectangle {
                        visible: example.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.faintOutline
                    }
                    Column {
                        width: parent.width
                        padding: 12
                        spacing: 4

                        Label {
                            objectName: "exampleText"
                            width: parent.width - 24
                            text: example.modelData.text
                            font.family: Theme.bodyMedium.family
                            font.pixelSize: ResponsiveFont.size(Theme.bodyMedium.pixelSize, block.windowWidth)
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                            Accessible.name: text
                        }
                        Label {
                            width: parent.width - 24
                            text: example.modelData.translation
                            font.family: Theme.bodySmall.family
                            font.pixelSize: ResponsiveFont.size(Theme.bodySmall.pixelSize, block.windowWidth)
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            Accessible.name: text
                        }
                    }
                }
            }
        }
    }
}
