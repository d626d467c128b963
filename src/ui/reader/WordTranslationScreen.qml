import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The sheet of a tapped word: the word and its sentence at once; the paid translation, infinitive, sentence
// translation and examples once asked for. Opened by the reader through Navigator.openSheet with word, sentence and
// storyId; Escape, "Закрыть", a swipe down or a tap outside closes it.
Item {
    id: screen

    property string word
    property string sentence
    property string storyId

    readonly property wordTranslationState translation: screen.bloc.state
    readonly property var result: translation.result
    readonly property var inputMethod: Qt.inputMethod
    // The translate button had the focus when pressed: it moves on to what replaces the button.
    property bool focusFollowsResult

    signal closeRequested

    function translate() {
        screen.bloc.translate();
    }

    implicitWidth: 480
    implicitHeight: column.implicitHeight + column.anchors.bottomMargin
    focus: true
    Accessible.role: Accessible.Dialog
    Accessible.name: "Перевод слова «" + word + "»"
    Keys.onEscapePressed: closeRequested()
    onTranslationChanged: {
        if (!focusFollowsResult || translation.isLoading)
            return;
        focusFollowsResult = false;
        if (translation.isFailed)
            retryButton.forceActiveFocus();
        else if (translation.hasResult)
            wordBlock.focusTranslations();
    }

    readonly property WordTranslationBloc bloc: WordTranslationBloc {
        word: screen.word
        sentence: screen.sentence
        storyId: screen.storyId
        // A success refreshes the balance, unless the sheet has been closed meanwhile.
        onTranslated: {
            if (screen.visible)
                CoinsBloc.updateCoins();
        }
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        // Above the on-screen keyboard, when there is one.
        anchors.bottomMargin: 24 + screen.inputMethod.keyboardRectangle.height
        spacing: 0

        DragHandle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
        }

        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(blocks.implicitHeight, 450)
            contentWidth: width
            contentHeight: blocks.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: blocks

                width: scroller.width
                spacing: 20

                TranslationWordBlock {
                    id: wordBlock

                    Layout.fillWidth: true
                    translation: screen.translation
                }
                InfinitiveBlock {
                    visible: screen.translation.showsInfinitive
                    Layout.fillWidth: true
                    infinitive: screen.result.infinitive
                    translations: screen.result.infinitiveTranslations
                }
                SentenceBlock {
                    Layout.fillWidth: true
                    sentence: screen.translation.sentence
                    translation: screen.result.sentenceTranslation
                }
                ExamplesBlock {
                    visible: examples.length > 0
                    Layout.fillWidth: true
                    examples: screen.result.examples
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 16
            spacing: 8

            RetryWidget {
                id: retryButton

                objectName: "retryButton"
                visible: screen.translation.isFailed
                onClicked: screen.translate()
            }
            // The translate control: a progress while the request runs, nothing once translated.
            RowLayout {
                visible: screen.translation.showsPrompt
                spacing: 0

                BusyIndicator {
                    objectName: "translateProgress"
                    visible: screen.translation.isLoading
                    running: visible
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                    padding: 0
                    Accessible.name: "Загрузка"
                }
                Item {
                    visible: !screen.translation.isLoading
                    implicitWidth: translateFeature.implicitWidth
                    implicitHeight: translateFeature.implicitHeight

                    FeatureContainer {
                        id: translateFeature

                        feature: FeatureGate.WordLookup

                        FeatureButton {
                            objectName: "translateButton"
                            feature: FeatureGate.WordLookup
                            label: "Перевод"
                            onActivated: {
                                screen.focusFollowsResult = activeFocus;
                                screen.translate();
                            }
                        }
                    }
                }
            }
            Button {
                id: closeButton

                objectName: "closeButton"
                text: "Закрыть"
                Accessible.name: text
                onClicked: screen.closeRequested()

                contentItem: Label {
                    text: closeButton.text
                    font: Theme.labelLarge
                    color: Theme.onSecondaryContainer
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 64
                    implicitHeight: 40
                    radius: 12
                    color: closeButton.down ? Qt.darker(Theme.secondaryContainer, 1.1) : Theme.secondaryContainer
                }
            }
        }
    }
}
