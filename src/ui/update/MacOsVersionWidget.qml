import QtQuick
import Quillora

// The version card of the stories screen: checks once, when placed, whether a newer desktop build is offered, and
// opens its download on a tap. Give it a width; its height follows the card.
Item {
    id: widget

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    readonly property MacOsVersionCheck check: MacOsVersionCheck {}
    VersionUpdateCard {
        id: card

        width: widget.width
        height: implicitHeight
        currentVersionText: widget.check.state.currentVersionText
        availableVersionText: widget.check.state.availableVersionText
        updateAvailable: widget.check.state.updateAvailable
        checking: widget.check.state.checking
        action: widget.check.state.updateAvailable ? () => widget.check.openDownload() : null
    }
}
