import QtQuick
import Quillora

// The story's paragraphs, in which every word can be tapped. Nothing is made per word: StoryText lays the
// paragraphs out, one shared MouseArea hands it the tapped point, and only the slices of lines near the
// visible part of the enclosing scroll view get a Text item.
Item {
    id: root

    // One list of lines per paragraph.
    property var paragraphs: []

    signal wordTapped(string word, string sentence)

    implicitHeight: story.height

    StoryText {
        id: story

        width: root.width
        paragraphs: root.paragraphs
        spacing: 8
        font.family: Theme.bodyLarge.family
        font.pixelSize: ResponsiveFont.size(18, root.Window.width)
        onWordTapped: (word, sentence) => root.wordTapped(word, sentence)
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
