import QtQuick
import QtQuick.Controls
import Quillora

// The marked comparison of a checked text: one flowing paragraph in one text item, styled by the state's markup,
// breaking a word longer than the line, and read by a screen reader as one text.
Label {
    property correctionState correction

    text: correction.markedText(Theme.onSurface, Theme.error, Theme.primary, Theme.onSurfaceVariant)
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    color: Theme.onSurface
    font.family: Theme.bodyLarge.family
    font.pixelSize: ResponsiveFont.size(Theme.bodyLarge.pixelSize, Window.width)
    font.weight: Font.Medium
    lineHeight: 1.4
    Accessible.name: correction.spokenMarks
}
