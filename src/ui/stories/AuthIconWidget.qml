import QtQuick
import QtQuick.Controls
import Quillora

// The user's avatar, opening the account page; takes no space for a logged-out user.
AbstractButton {
    id: widget

    property bool isLoggedIn
    property string avatar

    implicitWidth: isLoggedIn ? 40 : 0
    implicitHeight: isLoggedIn ? 40 : 0
    visible: isLoggedIn
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Профиль"

    contentItem: RoundedClip {
        objectName: "avatarClip"
        radius: width / 2

        Rectangle {
            anchors.fill: parent
            color: Theme.surfaceContainerHighest
        }
        NetworkImage {
            objectName: "avatar"
            anchors.fill: parent
            address: widget.avatar
            sourceSize.width: 80
            sourceSize.height: 80
        }
    }
    // Round, for the focus ring.
    background: Rectangle {
        radius: width / 2
        color: "transparent"
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
