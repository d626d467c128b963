import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// One collected word: its headword and translations, the delete button, and its examples, each with a pronunciation
// button. White on the reader's dark page unless given colours.
ColumnLayout {
    id: block

    required property string headword
    required property list<string> translations
    // Of { text, translation }.
    required property var examples
    property string langCode
    property bool canDelete
    property bool deleteEnabled
    property bool isUsedInStory // underlines the headword
    property int headwordWeight: Theme.titleMedium.weight
    property color textColor: "white"
    property color mutedColor: textColor
    property string deleteIcon: "delete"
    property string deleteLabel: "Удалить слово"
    property color deleteColor: Theme.redAccent
    property font exampleFont: Qt.font({ family: Theme.bodySmall.family, bold: true,
                                         pixelSize: Theme.bodySmall.pixelSize })
    property real exampleAudioSize: 24
    // The pronunciation square stays when speech is switched off, so that the examples keep their place.
    property bool keepsAudioPlace
    property bool dividedExamples // a divider between the word and its examples
    readonly property real windowWidth: Window.width
    property real textScale: 1 // the reader's text size

    signal deleteRequested

    function responsive(baseSize: real): real {
        return ResponsiveFont.size(baseSize, windowWidth) * textScale;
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
                color: block.textColor
                wrapMode: Text.Wrap
                font.family: Theme.titleMedium.family
                font.weight: block.headwordWeight
                font.underline: block.isUsedInStory
                font.pixelSize: block.responsive(Theme.titleMedium.pixelSize)
                Accessible.name: text
            }
            Label {
                objectName: "translations"
                Layout.fillWidth: true
                text: Array.from(block.translations).join(", ")
                color: block.mutedColor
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
            Accessible.name: "Удалить слово «" + block.headword + "»"
            ToolTip.text: block.deleteLabel
            ToolTip.visible: hovered
            contentItem: Icon {
                name: block.deleteIcon
                color: block.deleteColor
                opacity: enabled ? 1 : 0.38
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: block.deleteRequested()
        }
    }

    MenuSeparator {
        visible: block.dividedExamples && block.examples.length > 0
        Layout.fillWidth: true
        padding: 0
    }
    Repeater {
        model: block.examples

        RowLayout {
            id: example

            required property var modelData

            Layout.fillWidth: true
            spacing: 8

            Item {
                objectName: "exampleAudioPlace"
                visible: block.keepsAudioPlace || audio.gate.isEnabled
                Layout.alignment: Qt.AlignTop
                implicitWidth: block.exampleAudioSize
                implicitHeight: block.exampleAudioSize

                AudioButton {
                    id: audio

                    objectName: "exampleAudio"
                    size: block.exampleAudioSize
                    iconColor: block.textColor
                    text: block.headword + ". " + example.modelData.text
                    subject: example.modelData.text
                    langCode: block.langCode
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "exampleText"
                    Layout.fillWidth: true
                    text: example.modelData.text
                    color: block.textColor
                    wrapMode: Text.Wrap
                    font.family: block.exampleFont.family
                    font.weight: block.exampleFont.weight
                    font.pixelSize: block.responsive(block.exampleFont.pixelSize)
                    Accessible.name: text
                }
                Label {
                    objectName: "exampleTranslation"
                    Layout.fillWidth: true
                    text: example.modelData.translation
                    color: block.mutedColor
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
