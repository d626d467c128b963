import QtQuick
import QtQuick.Controls
import Quillora

// The keyboard focus ring, one for the window: drawn around the item focused from the keyboard, inside it so that
// it moves, clips and hides with it. A view focused as a whole (the stories carousel) rings its current item.
Rectangle {
    readonly property Item focused: KeyboardFocus.item
    readonly property Item target: focused ? ((focused as ListView)?.currentItem ?? focused) : null
    readonly property real gap: 3

    objectName: "focusRing"
    parent: target
    visible: target !== null && target.visible
    x: -gap
    y: -gap
    width: target ? target.width + 2 * gap : 0
    height: target ? target.height + 2 * gap : 0
    z: 1000
    radius: (((target as Control)?.background as Rectangle)?.radius ?? 4) + gap
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    Accessible.ignored: true
}
