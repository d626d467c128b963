import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillora

// One review card: the headword with its pronunciation, "Показать ответ", then the translations, an example and the
// four answers, each with the interval it would give.
Item {
    id: card

    required property reviewState review
    required property var answerNames

    signal showAnswerRequested()
    signal answered(int grade)

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Item {
            Layout.fillHeight: true
        }
        // The headword centred, its button beside it: a layout fills its column unless told not to, which would
        // push the two apart.
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            spacing: 8

            // As wide as the button, so that the headword stays on the card's centre line.
            Item {
                visible: pronunciation.visible
                Layout.preferredWidth: pronunciation.implicitWidth
            }
            Label {
                objectName: "headword"
                Layout.maximumWidth: card.width - 2 * (pronunciation.implicitWidth + 8)
                text: card.review.headword
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.displaySmall
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            AudioButton {
                id: pronunciation

                text: card.review.headword
                langCode: card.review.langCode
            }
        }
        FilledButton {
            objectName: "showAnswerButton"
            visible: !card.review.isAnswerShown
            Layout.alignment: Qt.AlignHCenter
            text: "Показать ответ"
            focusPolicy: Qt.TabFocus
            font.capitalization: Font.MixedCase
            Accessible.name: text
            Accessible.description: "Пробел"
            onClicked: card.showAnswerRequested()
        }
        Label {
            objectName: "translations"
            visible: card.review.isAnswerShown
            Layout.fillWidth: true
            text: card.review.translationText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.titleLarge
            color: Theme.primary
            Accessible.name: text
        }
        Label {
            objectName: "example"
            visible: card.review.isAnswerShown && card.review.example !== ""
            Layout.fillWidth: true
            text: card.review.example
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.bodyLarge
            color: Theme.onSurface
            Accessible.name: text
        }
        Label {
            objectName: "exampleTranslation"
            visible: card.review.isAnswerShown && card.review.exampleTranslation !== ""
            Layout.fillWidth: true
            text: card.review.exampleTranslation
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            Accessible.name: text
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            visible: card.review.isAnswerShown
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: card.answerNames

                delegate: Button {
                    id: answer

                    required property int index
                    required property string modelData
                    readonly property string interval: card.review.intervals[index] ?? ""

                    objectName: "answer" + (index + 1)
                    Material.background: Theme.secondaryContainer
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    focusPolicy: Qt.TabFocus
                    text: modelData
                    Accessible.name: text
                    Accessible.description: interval + " (клавиша " + (index + 1) + ")"
                    onClicked: card.answered(index + 1)

                    contentItem: Column {
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: answer.text
                            font: Theme.labelLarge
                            color: Theme.onSecondaryContainer
                        }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: answer.interval
                            font: Theme.labelSmall
                            color: Theme.onSecondaryContainer
                        }
                    }
                }
            }
        }
    }
}
