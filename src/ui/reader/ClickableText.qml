import QtQuick
import Quillora

// The story's paragraphs, in which every word can be tapped. Nothing is made per word: StoryText lays the
// paragraphs out, one shared MouseArea hands it the tapped point, and only the slices of lines near the
// visible part of the enclosing scroll view get a Text item. With focus, the keys move a word cursor (StoryText)
// whose word is marked and named for screen readers with its sentence.
Item {
    id: root

    // One list of lines per paragraph.
    property var paragraphs: []
    // Of the text and the space between paragraphs.
    property real textScale: 1
    // How much of the top of the enclosing scroll view other items cover.
    property alias coveredTop: story.coveredTop

    signal wordTapped(string word, string sentence)

    implicitHeight: story.height

    StoryText {
        id: story

        objectName: "storyWords"
        width: root.width
        paragraphs: root.paragraphs
        spacing: 8 * root.textScale
        font.family: Theme.bodyLarge.family
        font.pixelSize: ResponsiveFont.size(18, root.Window.width) * root.textScale
        activeFocusOnTab: true
        Accessible.role: Accessible.StaticText
        Accessible.name: story.cursorWord ? story.cursorWord + ". " + story.cursorSentence : "Текст истории"
        Accessible.focusable: true
        onWordTapped: (word, sentence) => root.wordTapped(word, sentence)
    }

    // The cursor's word, while the text has the focus.
    Repeater {
        model: story.activeFocus ? story.cursorRects : []

        Rectangle {
            required property rect modelData

            objectName: "cursorMark"
            x: modelData.x - 2
            y: modelData.y
            width: modelData.width + 4
            height: modelData.height
            radius: 4
            color: Qt.rgba(1, 1, 1, 0.16)
        }
    }

    // Each paragraph, for assistive technology: a static text named by its whole text.
    Repeater {
        model: story.paragraphModel

        Item {
            required property string content
            required property real textTop
            required property real textBottom

            objectName: "paragraph"
            y: textTop
            width: root.width
            height: textBottom - textTop
            Accessible.role: Accessible.StaticText
            Accessible.name: content
        }
    }

    Repeater {
        model: story.sliceModel

        Text {
            required property string content
            required property real textTop

            objectName: "slice"
            y: textTop
            width: root.width
            text: content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            renderType: Text.NativeRendering
            color: "white"
            font: story.font
            Accessible.ignored: true
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => story.tap(mouse.x, mouse.y)
    }
}
