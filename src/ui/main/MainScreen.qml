import QtQuick
import Quillora

// The main area: the splash while the session starts, then the stories, or the error screen.
Item {
    id: screen

    readonly property MainScreenBloc bloc: MainScreenBloc {}

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (screen.bloc.state.kind) {
            case MainScreenKind.LoadedState:
                return loaded;
            case MainScreenKind.ErrorState:
                return failed;
            default:
                return splash;
            }
        }
    }

    Component {
        id: splash

        SplashScreen {
            bloc: screen.bloc
        }
    }
    Component {
        id: failed

        SplashErrorScreen {
            bloc: screen.bloc
        }
    }
    Component {
        id: loaded

        PlaceholderPage {}
    }
}
