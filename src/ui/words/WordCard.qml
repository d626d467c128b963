import QtQuick
import QtQuick.Controls
import Quillora

// One collected word in the words list: a flat outlined card with the word, its translations, the delete button and
// its examples.
Rectangle {
    id: card

    required property string word
    required property string headword
    required property list<string> translations
    required property var examples
    required property bool isUsedInStory
    property string langCode

    signal deleteRequested(string word, string headword)

    implicitHeight: block.implicitHeight + 24
    radius: 12
    color: Theme.surface
    border.color: Theme.outlineVariant

    CollectedWordBlock {
        id: block

        x: 16
        y: 12
        width: card.width - 32
        headword: card.headword
        translations: card.translations
        examples: card.examples
        isUsedInStory: card.isUsedInStory
        langCode: card.langCode
        canDelete: true
        deleteEnabled: true
        textColor: Theme.onSurface
        mutedColor: Theme.onSurfaceVariant
        headwordWeight: Font.DemiBold
        deleteIcon: "delete_outline"
        deleteLabel: "Удалить"
        deleteColor: Theme.error
        exampleFont: Qt.font({ family: Theme.bodyMedium.family, weight: Font.Medium,
                               pixelSize: Theme.bodyMedium.pixelSize })
        exampleAudioSize: 36
        keepsAudioPlace: true
        dividedExamples: true
        onDeleteRequested: card.deleteRequested(card.word, card.headword)
    }
}
