import QtQuick
import QtQuick.Controls
import Quillora

// Words as chips that wrap onto as many lines as they need.
Flow {
    id: flow

    property list<string> words
    property real textScale: 1
    readonly property real fontSize: ResponsiveFont.size(16, Window.width) * textScale

    signal chipTapped(string word)

    spacing: 8

    Repeater {
        model: flow.words

        AbstractButton {
            id: chip

            required property string modelData

            text: modelData
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            Accessible.role: Accessible.Button
            Accessible.name: text
            contentItem: Label {
                text: chip.text
                color: Theme.onSurfaceVariant
                font.pixelSize: flow.fontSize
                font.weight: Font.Medium
            }
            background: Rectangle {
                radius: 8
                color: chip.down ? Theme.surfaceContainerHighest : Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
            }
            onClicked: flow.chipTapped(text)

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
}
