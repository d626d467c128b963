import QtQuick
import Quillora

// The version card of the stories screen: checks once, when placed, whether a newer desktop build is offered, and
// opens its download on a tap. Give it a width; its height follows the card.
Item {
    id: widget

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    MacOsVersionCheck {
        id: check
    }
    VersionUpdateCard {
        id: card

        width: widget.width
        height: implicitHeight
        currentVersionText: check.state.currentVersionText
        availableVersionText: check.state.availableVersionText
        updateAvailable: check.state.updateAvailable
        checking: check.state.checking
        action: check.state.updateAvailable ? () => check.openDownload() : null
    }
}
