import QtQuick
import Quillora

// The stories as pages of about 300 px with the current one centred and its neighbours showing at the sides.
// Covers are created as they come into view. Arrow keys and the mouse wheel move page by page; Enter opens.
ListView {
    id: carousel

    required property StoriesScreenBloc bloc
    required property real windowWidth
    property bool isAdmin
    // Where the carousel opens once it has its size; later states keep the page the user is on.
    property int initialIndex
    property bool placed

    signal openRequested(int index)

    readonly property real pageWidth: 300 * width / windowWidth
    property real wheelTravel: 0

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: (width - pageWidth) / 2
    preferredHighlightEnd: (width + pageWidth) / 2
    highlightMoveDuration: 250
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: 0
    focus: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    model: bloc.stories
    Accessible.role: Accessible.List
    Accessible.name: "Истории"

    delegate: StoryCover {
        required property int index
        required property string storyId

        width: carousel.pageWidth
        height: carousel.height
        isAdmin: carousel.isAdmin
        onOpenRequested: carousel.openRequested(index)
        onDeleteRequested: carousel.bloc.deleteStory(storyId)
    }

    function placeInitialPage() {
        if (placed || width <= 0 || count === 0)
            return;
        placed = true;
        const duration = highlightMoveDuration;
        highlightMoveDuration = 0;
        currentIndex = initialIndex;
        highlightMoveDuration = duration;
    }

    onWidthChanged: placement.restart()
    Component.onCompleted: placement.restart()
    // Placed once the pages have taken their width.
    Timer {
        id: placement

        interval: 0
        onTriggered: carousel.placeInitialPage()
    }

    Keys.onReturnPressed: openRequested(currentIndex)
    Keys.onEnterPressed: openRequested(currentIndex)

    // One notch (120 units) of either wheel axis moves one page; touchpads add up their small steps.
    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            const delta = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y) ? event.angleDelta.x
                                                                                      : event.angleDelta.y;
            carousel.wheelTravel += delta;
            while (carousel.wheelTravel <= -120) {
                carousel.wheelTravel += 120;
                carousel.incrementCurrentIndex();
            }
            while (carousel.wheelTravel >= 120) {
                carousel.wheelTravel -= 120;
                carousel.decrementCurrentIndex();
            }
        }
    }
}
