import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The sentence of the tapped word and, once translated, its translation in a panel below it.
ColumnLayout {
    id: block

    property string sentence
    property string translation
    readonly property real windowWidth: Window.width

    spacing: 8

    Label {
        objectName: "sentenceText"
        Layout.fillWidth: true
        text: block.sentence
        font.family: Theme.bodyLarge.family
        font.pixelSize: ResponsiveFont.size(Theme.bodyLarge.pixelSize, block.windowWidth)
        lineHeight: 1.4
        color: Theme.onSurface
        wrapMode: Text.Wrap
        Accessible.name: text
    }
    Rectangle {
        objectName: "sentenceTranslation"
        visible: block.translation !== ""
        Layout.fillWidth: true
        implicitHeight: translationLabel.implicitHeight + 24
        radius: 8
        color: Theme.surfaceContainerHigh

        Label {
            id: translationLabel

            anchors.fill: parent
            anchors.margins: 12
            text: block.translation
            font.family: Theme.bodyMedium.family
            font.pixelSize: ResponsiveFont.size(Theme.bodyMedium.pixelSize, block.windowWidth)
            lineHeight: 1.4
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            Accessible.name: text
        }
    }
}
