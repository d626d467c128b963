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

    RoundedClip {
        objectName: "avatarClip"
        anchors.fill: parent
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
    TapHandler {
        onTapped: widget.activated()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
