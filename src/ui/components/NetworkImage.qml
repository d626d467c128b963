import QtQuick

// A picture from the web through the client's own network stack and its disk cache.
Image {
    property string address

    source: address === "" ? "" : "image://network/"
        + Qt.btoa(address).replace(/\+/g, "-").replace(/\//g, "_")
    asynchronous: true
    fillMode: Image.PreserveAspectCrop
}
