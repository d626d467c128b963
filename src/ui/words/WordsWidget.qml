import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillora

// The collected-words summary on the stories screen: one word, preferably one not yet used in a story, with an
// example to hear; a tap opens the whole list. Takes no space while there are no words.
AbstractButton {
    id: card

    readonly property WordsWidgetBloc bloc: WordsWidgetBloc {}
    readonly property wordsWidgetState state: bloc.state
    readonly property real windowWidth: Window.width

    function responsive(baseSize: real): real {
        return ResponsiveFont.size(baseSize, windowWidth);
    }

    function openWordsList() {
        Navigator.push(Qt.createComponent(Qt.resolvedUrl("WordsListSceeen.qml")), {});
    }

    visible: state.hasWords
    // No words, no space taken.
    implicitHeight: state.hasWords ? implicitContentHeight + topPadding + bottomPadding : 0
    padding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Мои слова: " + state.headword
    Accessible.description: state.exampleText
    Component.onCompleted: bloc.load()
    onClicked: openWordsList()

    background: RaisedSurface {
        radius: 12
        color: card.down ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
    }

    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 12
            color: Theme.primaryContainer

            Icon {
                anchors.centerIn: parent
                name: "menu_book"
                color: Theme.onPrimaryContainer
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                text: "Мои слова"
                font: Theme.titleSmall
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
            Label {
                objectName: "cardHeadword"
                Layout.fillWidth: true
                text: card.state.headword
                elide: Text.ElideRight
                font.family: Theme.titleMedium.family
                font.weight: Font.DemiBold
                font.pixelSize: card.responsive(Theme.titleMedium.pixelSize)
                color: Theme.onSurface
                Accessible.ignored: true
            }
            Label {
                objectName: "cardExample"
                visible: card.state.hasExample
                Layout.fillWidth: true
                text: card.state.exampleText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.bodySmall.family
                font.weight: Theme.bodySmall.weight
                font.pixelSize: card.responsive(Theme.bodySmall.pixelSize)
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
        }
        AudioButton {
            objectName: "cardAudio"
            visible: card.state.hasExample
            text: card.state.pronunciationText
            subject: card.state.exampleText
            langCode: card.state.langCode
        }
        Icon {
            name: "chevron_right"
            color: Theme.primary
        }
    }
}
