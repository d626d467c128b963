import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The tapped word (copied by a long press), its pronunciation for a logged-in user and, once translated, its
// translations.
Rectangle {
    id: block

    required property wordTranslationState translation
    readonly property real windowWidth: Window.width

    // Where the focus goes once the translate button that had it is gone.
    function focusTranslations() {
        translationsText.forceActiveFocus();
    }

    objectName: "wordBlock"
    implicitHeight: wordColumn.implicitHeight + 32
    radius: 12
    color: Qt.rgba(Theme.primaryContainer.r, Theme.primaryContainer.g, Theme.primaryContainer.b, 0.4)
    border.width: 1
    border.color: Theme.faintOutline

    ColumnLayout {
        id: wordColumn

        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        RowLayout {
            spacing: 8

            CopyText {
                objectName: "wordCopy"
                text: block.translation.word

                Label {
                    objectName: "wordText"
                    text: block.translation.word
                    font.family: Theme.titleLarge.family
                    font.pixelSize: ResponsiveFont.size(Theme.titleLarge.pixelSize, block.windowWidth)
                    font.bold: true
                    color: Theme.onSurface
                    Accessible.name: text
                }
            }
            Loader {
                objectName: "audioButton"
                active: block.translation.isAuthValid
                sourceComponent: AudioButton {
                    text: block.translation.audioText
                    langCode: block.translation.langCode
                }
            }
        }
        Label {
            id: translationsText

            objectName: "wordTranslations"
            readonly property var translations: block.translation.result.wordTranslations

            visible: translations.length > 0
            Layout.fillWidth: true
            text: translations.join(", ")
            font.family: Theme.bodyLarge.family
            font.pixelSize: ResponsiveFont.size(Theme.bodyLarge.pixelSize, block.windowWidth)
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            Accessible.name: text
        }
    }
}
