import QtQuick
import QtQuick.Controls
import Quillora

// The keyboard focus ring, one for the window: drawn around the item focused from the keyboard, inside it so that
// it moves, clips and hides with it. A view focused as a whole (the stories carousel) rings its current item.
// A screen of its own colours (the reader's dark page) gives the ring's colour by a focusRingColor property.
Rectangle {
    readonly property Item focused: KeyboardFocus.item
    readonly property Item target: focused ? ((focused as ListView)?.currentItem ?? focused) : null
    readonly property real gap: 3
    readonly property color ringColor: {
        for (let item = target; item; item = item.parent) {
            if (item.focusRingColor !== undefined)
                return item.focusRingColor;
        }
        return Theme.primary;
    }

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
    border.color: ringColor
    Accessible.ignored: true
}
