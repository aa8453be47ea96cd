// A radio on a Web Serial port at the clone line's settings: 9600 baud, 8 data bits, no parity,
// 2 stop bits. Whatever arrives goes to onData; a port whose reading ends (the cable was unplugged,
// the device vanished) is reported once through onLost.
export const LineOptions = { baudRate: 9600, dataBits: 8, parity: 'none', stopBits: 2, bufferSize: 1024 };

export class SerialLine {
  constructor(port) {
    this.port = port;
    this.onData = () => {};
    this.onLost = () => {};
    this.isOpen = false;
    this.lastError = '';
    this.reader = null;
    this.writer = null;
    this.reading = null;
  }

  get label() {
    const info = this.port.getInfo ? this.port.getInfo() : {};
    return info.usbVendorId ? `USB ${info.usbVendorId.toString(16)}:${(info.usbProductId || 0).toString(16)}` : 'serial';
  }

  async open() {
    await this.port.open(LineOptions);
    this.isOpen = true;
    this.lastError = '';
    this.writer = this.port.writable.getWriter();
    this.reading = this.readLoop();
  }

  async readLoop() {
    try {
      this.reader = this.port.readable.getReader();
      for (;;) {
        const { value, done } = await this.reader.read();
        if (done) break;
        if (value && value.length > 0) this.onData(value);
      }
      if (this.isOpen) this.lost('the port was closed');
    } catch (error) {
      this.lost(error && error.message ? error.message : String(error));
    } finally {
      if (this.reader) this.reader.releaseLock();
      this.reader = null;
    }
  }

  lost(reason) {
    if (!this.isOpen) return;
    this.lastError = reason;
    this.isOpen = false;
    this.onLost(reason);
  }

  write(bytes) {
    if (!this.isOpen || !this.writer) return;
    this.writer.write(bytes).catch((error) => this.lost(error && error.message ? error.message : String(error)));
  }

  async close() {
    const wasOpen = this.isOpen;
    this.isOpen = false;
    try {
      if (this.reader) await this.reader.cancel();
      await this.reading;
      if (this.writer) {
        await this.writer.ready;
        this.writer.releaseLock();
        this.writer = null;
      }
      if (wasOpen || this.port.readable) await this.port.close();
    } catch (error) {
      this.lastError = error && error.message ? error.message : String(error);
    }
  }
}
