import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The word's infinitive (copied by a long press) and its translations.
Rectangle {
    id: block

    property string infinitive
    property var translations: []
    readonly property real windowWidth: Window.width

    objectName: "infinitiveBlock"
    implicitHeight: infinitiveColumn.implicitHeight + 32
    radius: 12
    color: Qt.rgba(Theme.surfaceContainerHighest.r, Theme.surfaceContainerHighest.g, Theme.surfaceContainerHighest.b,
                   0.6)
    border.width: 1
    border.color: Theme.faintOutline

    ColumnLayout {
        id: infinitiveColumn

        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        CopyText {
            objectName: "infinitiveCopy"
            text: block.infinitive

            Label {
                objectName: "infinitiveText"
                text: block.infinitive
                font.family: Theme.titleMedium.family
                font.pixelSize: ResponsiveFont.size(Theme.titleMedium.pixelSize, block.windowWidth)
                font.weight: Font.DemiBold
                color: Theme.onSurface
                Accessible.name: text
            }
        }
        Label {
            objectName: "infinitiveTranslations"
            visible: block.translations.length > 0
            Layout.fillWidth: true
            text: block.translations.join(", ")
            font.family: Theme.bodyMedium.family
            font.pixelSize: ResponsiveFont.size(Theme.bodyMedium.pixelSize, block.windowWidth)
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            Accessible.name: text
        }
    }
}
