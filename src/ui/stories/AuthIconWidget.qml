import QtQuick
import Quillora

// The user's avatar, opening the account page; takes no space for a logged-out user.
Item {
    id: widget

    property bool isLoggedIn
    property string avatar

    signal activated

    implicitWidth: isLoggedIn ? 40 : 0
    implicitHeight: isLoggedIn ? 40 : 0
    visible: isLoggedIn
    Accessible.role: Accessible.Button
    Accessible.name: "Профиль"
    Accessible.onPressAction: activated()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surfaceContainerHighest
        clip: true

        NetworkImage {
            anchors.fill: parent
            address: widget.avatar
            cached: false
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 80
            sourceSize.height: 80
        }
        CornerMask {
            cornerRadius: 20
            backdrop: Theme.surface
        }
    }
    TapHandler {
        onTapped: widget.activated()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
