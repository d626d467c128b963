import QtQuick
import QtQuick.Controls
import Quillora

// The marked comparison of a checked text, drawn from its pieces as one flowing paragraph.
Flow {
    id: view

    property var marks: [] // of correctionPiece
    readonly property real fontSize: ResponsiveFont.size(Theme.bodyLarge.pixelSize, Window.width)

    function colorOf(role: int): color {
        switch (role) {
        case CorrectionColor.Error:
            return Theme.error;
        case CorrectionColor.Primary:
            return Theme.primary;
        case CorrectionColor.Muted:
            return Theme.onSurfaceVariant;
        default:
            return Theme.onSurface;
        }
    }

    Repeater {
        model: view.marks

        Label {
            required property correctionPiece modelData

            objectName: "markedPiece"
            text: modelData.text
            color: view.colorOf(modelData.role)
            font.family: Theme.bodyLarge.family
            font.pixelSize: view.fontSize
            font.weight: Font.Medium
            font.strikeout: modelData.struck
            lineHeight: 1.4
            Accessible.name: text
            Accessible.description: modelData.struck ? "зачёркнуто" : ""
        }
    }
}
