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
    readonly property real windowWidth: Window.width
    readonly property var inputMethod: Qt.inputMethod
    readonly property color faintOutline: Qt.rgba(Theme.outlineVariant.r, Theme.outlineVariant.g,
                                                   Theme.outlineVariant.b, 0.5)

    signal closeRequested

    function responsive(baseSize: real): real {
        return ResponsiveFont.size(baseSize, windowWidth);
    }
    function translate() {
        screen.bloc.translate();
    }

    implicitWidth: 480
    implicitHeight: column.implicitHeight + column.anchors.bottomMargin
    focus: true
    Keys.onEscapePressed: closeRequested()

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

                Rectangle {
                    objectName: "wordBlock"
                    Layout.fillWidth: true
                    implicitHeight: wordColumn.implicitHeight + 32
                    radius: 12
                    color: Qt.rgba(Theme.primaryContainer.r, Theme.primaryContainer.g, Theme.primaryContainer.b, 0.4)
                    border.width: 1
                    border.color: screen.faintOutline

                    ColumnLayout {
                        id: wordColumn

                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 6

                        RowLayout {
                            spacing: 8

                            CopyText {
                                objectName: "wordCopy"
                                text: screen.translation.word

                                Label {
                                    objectName: "wordText"
                                    text: screen.translation.word
                                    font.family: Theme.titleLarge.family
                                    font.pixelSize: screen.responsive(Theme.titleLarge.pixelSize)
                                    font.bold: true
                                    color: Theme.onSurface
                                    Accessible.name: text
                                }
                            }
                            Loader {
                                objectName: "audioButton"
                                active: screen.translation.isAuthValid
                                sourceComponent: AudioButton {
                                    text: screen.translation.audioText
                                    langCode: screen.translation.langCode
                                }
                            }
                        }
                        Label {
                            objectName: "wordTranslations"
                            visible: screen.result !== null && screen.result.wordTranslations.length > 0
                            Layout.fillWidth: true
                            text: visible ? screen.result.wordTranslations.join(", ") : ""
                            font.family: Theme.bodyLarge.family
                            font.pixelSize: screen.responsive(Theme.bodyLarge.pixelSize)
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            Accessible.name: text
                        }
                    }
                }

                Rectangle {
                    objectName: "infinitiveBlock"
                    visible: screen.result !== null && screen.result.infinitive !== ""
                             && screen.result.infinitive !== screen.translation.word
                    Layout.fillWidth: true
                    implicitHeight: infinitiveColumn.implicitHeight + 32
                    radius: 12
                    color: Qt.rgba(Theme.surfaceContainerHighest.r, Theme.surfaceContainerHighest.g,
                                   Theme.surfaceContainerHighest.b, 0.6)
                    border.width: 1
                    border.color: screen.faintOutline

                    ColumnLayout {
                        id: infinitiveColumn

                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 6

                        CopyText {
                            objectName: "infinitiveCopy"
                            text: screen.result !== null ? screen.result.infinitive : ""

                            Label {
                                objectName: "infinitiveText"
                                text: screen.result !== null ? screen.result.infinitive : ""
                                font.family: Theme.titleMedium.family
                                font.pixelSize: screen.responsive(Theme.titleMedium.pixelSize)
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                                Accessible.name: text
                            }
                        }
                        Label {
                            objectName: "infinitiveTranslations"
                            visible: screen.result !== null && screen.result.infinitiveTranslations.length > 0
                            Layout.fillWidth: true
                            text: visible ? screen.result.infinitiveTranslations.join(", ") : ""
                            font.family: Theme.bodyMedium.family
                            font.pixelSize: screen.responsive(Theme.bodyMedium.pixelSize)
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            Accessible.name: text
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Label {
                        objectName: "sentenceText"
                        Layout.fillWidth: true
                        text: screen.translation.sentence
                        font.family: Theme.bodyLarge.family
                        font.pixelSize: screen.responsive(Theme.bodyLarge.pixelSize)
                        lineHeight: 1.4
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        Accessible.name: text
                    }
                    Rectangle {
                        objectName: "sentenceTranslation"
                        visible: screen.result !== null && screen.result.sentenceTranslaton !== ""
                        Layout.fillWidth: true
                        implicitHeight: sentenceTranslation.implicitHeight + 24
                        radius: 8
                        color: Theme.surfaceContainerHigh

                        Label {
                            id: sentenceTranslation

                            anchors.fill: parent
                            anchors.margins: 12
                            text: screen.result !== null ? screen.result.sentenceTranslaton : ""
                            font.family: Theme.bodyMedium.family
                            font.pixelSize: screen.responsive(Theme.bodyMedium.pixelSize)
                            lineHeight: 1.4
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            Accessible.name: text
                        }
                    }
                }

                ColumnLayout {
                    objectName: "examplesBlock"
                    visible: screen.result !== null && screen.result.examples.length > 0
                    Layout.fillWidth: true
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
                        implicitHeight: examples.implicitHeight
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: screen.faintOutline

                        Column {
                            id: examples

                            width: parent.width

                            Repeater {
                                model: screen.result !== null ? screen.result.examples : []

                                delegate: Column {
                                    id: example

                                    required property var modelData
                                    required property int index

                                    width: examples.width

                                    Rectangle {
                                        visible: example.index > 0
                                        width: parent.width
                                        height: 1
                                        color: screen.faintOutline
                                    }
                                    Column {
                                        width: parent.width
                                        padding: 12
                                        spacing: 4

                                        Label {
                                            objectName: "exampleText"
                                            width: parent.width - 24
                                            text: example.modelData.example
                                            font.family: Theme.bodyMedium.family
                                            font.pixelSize: screen.responsive(Theme.bodyMedium.pixelSize)
                                            color: Theme.onSurface
                                            wrapMode: Text.Wrap
                                            Accessible.name: text
                                        }
                                        Label {
                                            width: parent.width - 24
                                            text: example.modelData.translation
                                            font.family: Theme.bodySmall.family
                                            font.pixelSize: screen.responsive(Theme.bodySmall.pixelSize)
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
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 16
            spacing: 8

            RetryWidget {
                objectName: "retryButton"
                visible: screen.translation.isError
                onClicked: screen.translate()
            }
            // The translate control: a progress while the request runs, nothing once translated.
            RowLayout {
                visible: screen.translation.isAuthValid && !screen.translation.isError
                         && !screen.translation.hasResult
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
                            onActivated: screen.translate()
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
