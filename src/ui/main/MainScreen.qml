import QtQuick
import Quillora

// The main area: the splash while the session starts, then the stories, or the error screen.
// Screens other than the splash load on first need, so the first frame comes sooner.
FocusScope {
    id: screen

    readonly property MainScreenBloc bloc: MainScreenBloc {}
    readonly property DeeplinkBloc deeplinkBloc: DeeplinkBloc {}
    property int shownKind: -1

    // A state of the kind already shown redraws in place: its screen and its state holder stay.
    function show(kind) {
        if (kind === shownKind)
            return;
        shownKind = kind;
        switch (kind) {
        case MainScreenKind.LoadedState:
            area.setSource(Qt.resolvedUrl("../stories/StoriesScreen.qml"), { mainBloc: screen.bloc });
            break;
        case MainScreenKind.ErrorState:
            area.setSource(Qt.resolvedUrl("../splash/SplashErrorScreen.qml"), { bloc: screen.bloc });
            break;
        default:
            area.setSource(Qt.resolvedUrl("../splash/SplashScreen.qml"), { bloc: screen.bloc });
        }
    }

    readonly property int kind: bloc.state.kind

    onKindChanged: show(kind)
    Component.onCompleted: show(kind)

    // A desktop without a usable password store: the client runs logged out, and a log-in lasts for this run.
    Connections {
        function onRemembersLogInChanged() {
            if (!Session.remembersLogIn)
                Navigator.showNotice("Хранилище паролей недоступно: вход не сохранится");
        }

        target: Session
    }

    // Story links: the story of an accepted link opens above whatever is shown once the stories are.
    DeeplinkHandler {
        deeplinkBloc: screen.deeplinkBloc
        mainBloc: screen.bloc
        onStoryFound: story => Navigator.push(Qt.createComponent(Qt.resolvedUrl("../reader/StoryReaderScreen.qml")),
                                              { story: story })
    }

    Loader {
        id: area

        anchors.fill: parent
        // The shown screen takes the keyboard (the carousel's arrows and Enter).
        focus: true
        onLoaded: item.focus = true
    }
}
