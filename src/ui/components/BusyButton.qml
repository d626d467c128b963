import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// A wide action button, filled or outlined: an icon and its label, or while `busy` a small progress indicator and
// the busy label, disabled.
Button {
    id: button

    property string iconName
    property string label
    property string busyLabel
    property bool busy
    property bool outlined
    property int indicatorSize: 18
    readonly property color ink: !enabled ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
                                          : outlined ? Theme.primary : Theme.onPrimary

    text: busy ? busyLabel : label
    implicitHeight: 46
    topInset: 0
    bottomInset: 0
    font.capitalization: Font.MixedCase
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        BusyIndicator {
            visible: button.busy
            running: visible
            padding: 0
            Layout.preferredWidth: button.indicatorSize
            Layout.preferredHeight: button.indicatorSize
            Accessible.ignored: true
        }
        Icon {
            visible: !button.busy && button.iconName !== ""
            name: button.iconName
            size: 20
            color: button.ink
        }
        Label {
            text: button.text
            font.pixelSize: Theme.labelLarge.pixelSize
            font.weight: Font.Medium
            color: button.ink
        }
        Item {
            Layout.fillWidth: true
        }
    }
    background: Rectangle {
        radius: 23
        color: button.outlined ? "transparent"
                               : button.enabled ? (button.down ? Qt.darker(Theme.primary, 1.15) : Theme.primary)
                                                : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
        border.width: button.outlined ? 1 : 0
        border.color: button.enabled ? Theme.outline : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
    }
}
