import QtQuick
import Quillora

// Shows its content only while the service has the feature switched on; otherwise takes no space.
Item {
    id: container

    property int feature
    readonly property FeatureGate gate: FeatureGate {
        feature: container.feature
    }

    default property alias content: holder.data

    visible: gate.isEnabled
    // Both read the content's size whatever the visibility, so a change of either is no binding loop.
    implicitWidth: { const width = holder.childrenRect.width; return visible ? width : 0; }
    implicitHeight: { const height = holder.childrenRect.height; return visible ? height : 0; }

    Item {
        id: holder

        anchors.fill: parent
    }
}
