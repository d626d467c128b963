import QtQuick
import Quillora

// Shown while the session starts; creating it starts the session.
Rectangle {
    required property MainScreenBloc bloc

    color: Theme.surface
    Component.onCompleted: bloc.initial()

    LoadingIndicator {
        size: 125
        anchors.centerIn: parent
    }
}
