// The demo radio behind a port-like object: the virtual radio of r526-sim in the module, answering
// at the pace of a real 9600 baud line. It is opened, written and closed like a serial port and
// hands what arrives to onData.
export class DemoPort {
  constructor(module, dataFileBytes) {
    this.radio = new module.DemoRadio(dataFileBytes);
    this.onData = () => {};
    this.onLost = () => {};
    this.timer = undefined;
    this.isOpen = false;
    this.lastError = '';
  }

  get label() {
    return 'demo';
  }

  async open() {
    this.isOpen = true;
  }

  write(bytes) {
    if (!this.isOpen) return;
    this.radio.write(bytes, performance.now());
    this.schedule();
  }

  schedule() {
    if (this.timer !== undefined) return;
    const next = this.radio.nextArrivalMs();
    if (next < 0) return;
    this.timer = setTimeout(() => this.deliver(), Math.max(0, next - performance.now()));
  }

  deliver() {
    this.timer = undefined;
    const bytes = this.radio.arrived(performance.now());
    if (bytes.length > 0 && this.isOpen) this.onData(bytes);
    this.schedule();
  }

  async close() {
    this.isOpen = false;
  }

  // The radio's memory as a data file, as r526-sim keeps it.
  memoryFile() {
    return this.radio.memoryFile();
  }
}
