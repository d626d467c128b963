import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// One word collected from the story: its headword and translations, the delete button for a logged-in user, and
// its examples, each with a pronunciation button.
ColumnLayout {
    id: block

    required property string headword
    required property list<string> translations
    // Of { text, translation }.
    required property var examples
    property string langCode
    property bool canDelete
    property bool deleteEnabled
    readonly property real windowWidth: Window.width

    signal deleteRequested

    function responsive(baseSize: real): real {
        return ResponsiveFont.size(baseSize, windowWidth);
    }

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "headword"
                Layout.fillWidth: true
                text: block.headword
                color: "white"
                wrapMode: Text.Wrap
                font.family: Theme.titleMedium.family
                font.weight: Theme.titleMedium.weight
                font.pixelSize: block.responsive(Theme.titleMedium.pixelSize)
                Accessible.name: text
            }
            Label {
                objectName: "translations"
                Layout.fillWidth: true
                text: Array.from(block.translations).join(", ")
                color: "white"
                wrapMode: Text.Wrap
                font.family: Theme.bodyMedium.family
                font.weight: Theme.bodyMedium.weight
                font.pixelSize: block.responsive(Theme.bodyMedium.pixelSize)
                Accessible.name: text
            }
        }
        ToolButton {
            objectName: "deleteButton"
            visible: block.canDelete
            enabled: block.deleteEnabled
            Layout.alignment: Qt.AlignTop
            Accessible.name: "Удалить слово"
            Accessible.description: block.headword
            ToolTip.text: "Удалить слово"
            ToolTip.visible: hovered
            contentItem: Icon {
                name: "delete"
                color: Theme.redAccent
                opacity: enabled ? 1 : 0.38
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: block.deleteRequested()
        }
    }

    Repeater {
        model: block.examples

        RowLayout {
            id: example

            required property var modelData

            Layout.fillWidth: true
            spacing: 8

            AudioButton {
                objectName: "exampleAudio"
                Layout.alignment: Qt.AlignTop
                size: 24
                iconColor: "white"
                text: block.headword + ". " + example.modelData.text
                langCode: block.langCode
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "exampleText"
                    Layout.fillWidth: true
                    text: example.modelData.text
                    color: "white"
                    wrapMode: Text.Wrap
                    font.family: Theme.bodySmall.family
                    font.bold: true
                    font.pixelSize: block.responsive(Theme.bodySmall.pixelSize)
                    Accessible.name: text
                }
                Label {
                    objectName: "exampleTranslation"
                    Layout.fillWidth: true
                    text: example.modelData.translation
                    color: "white"
                    wrapMode: Text.Wrap
                    font.family: Theme.bodySmall.family
                    font.weight: Theme.bodySmall.weight
                    font.pixelSize: block.responsive(Theme.bodySmall.pixelSize)
                    Accessible.name: text
                }
            }
        }
    }
}
