/*
 * Keeps the device list in the settings store as numbered keys in one group. load reads Device1,
 * Device2, ... until the first empty or missing value; save removes the whole group first so a
 * shorter list leaves no old keys behind, then syncs.
 */
#include "platform/FleetDeviceStore.h"

#include "platform/SettingsStore.h"

namespace r526::platform {

namespace {

const QString Group = QStringLiteral("FleetDevices");

// Keys count from 1: index 0 is Device1.
QString Key(qsizetype index) {
    return QStringLiteral("Device%1").arg(index + 1);
}

} // namespace

QStringList FleetDeviceStore::load() {
    const auto store = SettingsStore::open();
    store->beginGroup(Group);
    QStringList devices;
    for (qsizetype index = 0;; ++index) {
        // A missing key reads as an empty string, so the first gap or empty entry ends the list.
        const QString device = store->value(Key(index)).toString();
        if (device.isEmpty())
            return devices;
        devices.append(device);
    }
}

void FleetDeviceStore::save(const QStringList& devices) {
    const auto store = SettingsStore::open();
    store->remove(Group);
    store->beginGroup(Group);
    for (qsizetype index = 0; index < devices.size(); ++index)
        store->setValue(Key(index), devices[index]);
    store->endGroup();
    // Written at once rather than when the store object goes away.
    store->sync();
}

} // namespace r526::platform
