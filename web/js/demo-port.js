// The demo radio behind a port-like object: the virtual radio of r526-sim in the module, answering
// at the pace of a real 9600 baud line. It is opened, written and closed like a serial port and
// hands what arrives to onData, each byte as soon after its time on the line as the browser's
// timers allow (set from fresh tasks, so that they are not stretched to 4 ms).
import { TransferTimers } from './timers.js';

export class DemoPort {
  constructor(module, dataFileBytes) {
    this.radio = new module.DemoRadio(dataFileBytes);
    this.onData = () => {};
    this.onLost = () => {};
    this.timers = null;
    this.due = -1;
    this.isOpen = false;
    this.lastError = '';
  }

  get label() {
    return 'demo';
  }

  async open() {
    this.timers = new TransferTimers(() => this.deliver());
    this.isOpen = true;
  }

  write(bytes) {
    if (!this.isOpen) return;
    this.radio.write(bytes, performance.now());
    this.schedule();
  }

  schedule() {
    if (!this.timers) return;
    const next = this.radio.nextArrivalMs();
    if (next < 0 || next === this.due) return;
    this.due = next;
    this.timers.start(0, Math.max(0, next - performance.now()));
  }

  deliver() {
    this.due = -1;
    const bytes = this.radio.arrived(performance.now());
    if (bytes.length > 0 && this.isOpen) this.onData(bytes);
    this.schedule();
  }

  async close() {
    this.isOpen = false;
    this.due = -1;
    if (this.timers) this.timers.close();
    this.timers = null;
  }

  // The radio's memory as a data file, as r526-sim keeps it.
  memoryFile() {
    return this.radio.memoryFile();
  }
}
