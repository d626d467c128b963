import QtQml

// A save dialog whose implementation did not load: like FileDialog then, open() leaves it closed.
QtObject {
    required property var bloc
    property url selectedFile
    readonly property bool visible: false

    function open() {
    }
}
