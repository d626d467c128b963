import QtQuick

// A picture from the web through the client's own network stack; covers are kept in a disk cache.
Image {
    property string address
    property bool cached: true

    source: address === "" ? "" : "image://" + (cached ? "cover" : "avatar") + "/"
        + Qt.btoa(address).replace(/\+/g, "-").replace(/\//g, "_")
    asynchronous: true
    fillMode: Image.PreserveAspectCrop
}
