import QtQuick
import QtQuick.Controls
import Quillora

// The home screen: the top bar, the stories carousel and the user's other entry points around it.
FocusScope {
    id: screen

    Accessible.role: Accessible.Pane
    Accessible.name: "Истории"

    objectName: "storiesScreen"

    // Restarted after a log-in, a language switch or a log-out.
    required property MainScreenBloc mainBloc
    readonly property StoriesScreenBloc bloc: StoriesScreenBloc {}
    readonly property storiesScreenState state: bloc.state

    function openLogIn() {
        Navigator.openLogIn(mainBloc, screen, state.isAuthValid);
    }

    function openStory(index) {
        Navigator.push(Qt.createComponent(Qt.resolvedUrl("../reader/StoryReaderScreen.qml")),
                       { story: bloc.stories.storyAt(index) }, () => {
                           if (screen) {
                               screen.bloc.loadStories(true);
                               // Words looked up while reading show on the summary at once.
                               (wordsSummary.item as WordsWidget)?.bloc.load();
                           }
                       });
    }

    function openStoryCreation() {
        Navigator.openSheet(Qt.createComponent(Qt.resolvedUrl("StoryCreationScreen.qml")),
                            { bloc: screen.bloc }, true);
    }

    Component.onCompleted: bloc.loadStories(false)

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }

    Item {
        id: topBar

        width: parent.width
        height: 80

        AuthIconWidget {
            objectName: "authIcon"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            isLoggedIn: screen.state.isAuthValid
            avatar: screen.state.isAuthValid ? Session.avatar : ""
            onClicked: screen.openLogIn()
        }
        TintedImage {
            asset: "logo"
            width: 50
            height: 50
            anchors.centerIn: parent
        }
        Loader {
            objectName: "coins"
            active: screen.state.isAuthValid
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: CoinsWidget {}
        }
    }

    Flickable {
        id: page

        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column

            width: page.width

            SignUpSuggestion {
                objectName: "signUpSuggestion"
                visible: !screen.state.isAuthValid
                width: Math.min(implicitWidth, parent.width - 16)
                anchors.horizontalCenter: parent.horizontalCenter
                onLogInRequested: screen.openLogIn()
            }
            Loader {
                id: wordsSummary

                objectName: "wordsSummary"
                active: screen.state.isAuthValid
                width: Math.min(500, parent.width - 16)
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: WordsWidget {}
            }
            Item {
                id: storiesArea

                width: parent.width
                height: 516

                StoriesShimmer {
                    objectName: "shimmer"
                    visible: screen.state.view.showsProgress
                    anchors.centerIn: parent
                    height: 500
                }
                RetryWidget {
                    objectName: "storiesRetry"
                    visible: screen.state.view.showsRetry
                    anchors.centerIn: parent
                    onClicked: screen.bloc.loadStories(false)
                }
                StoriesEmptyView {
                    objectName: "storiesEmpty"
                    visible: screen.state.view.showsEmpty
                    anchors.centerIn: parent
                }
                Loader {
                    id: carousel

                    objectName: "carousel"
                    active: screen.state.storyCount > 0
                    focus: true
                    anchors.fill: parent
                    anchors.margins: 8
                    sourceComponent: StoryCarousel {
                        bloc: screen.bloc
                        windowWidth: screen.width
                        isAdmin: screen.state.isAdmin
                        initialIndex: screen.state.initialStoryIndex
                        onOpenRequested: index => screen.openStory(index)
                    }
                }
            }
            Loader {
                objectName: "storyCreation"
                active: screen.state.canCreateStory
                width: Math.min(420, parent.width - 16)
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: FeatureContainer {
                    feature: FeatureGate.PrivateStories

                    StoryCreationCard {
                        width: parent.width
                        isBusy: screen.state.isStoryCreation
                        onCreateRequested: screen.openStoryCreation()
                    }
                }
            }
            Loader {
                objectName: "tools"
                active: screen.state.isAuthValid
                width: Math.min(500, parent.width - 16)
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: ToolsWidget {}
            }
            Item {
                width: 1
                height: 8
            }
            MacOsVersionWidget {
                width: parent.width - 16
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item {
                width: 1
                height: 16
            }
        }
    }
}
