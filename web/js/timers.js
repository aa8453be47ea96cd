// Single-shot timers for the transfers, on the browser's own clock.
//
// A browser stretches a timer set from inside another timer's callback to at least 4 ms once such
// calls nest five deep; the clone exchange sets its 1 ms and 5 ms timers that way all the time. Each
// timer is therefore set from a fresh task (a message through a MessageChannel), which starts the
// nesting anew, so every timer runs out after the time asked for.
export class TransferTimers {
  constructor(fired) {
    this.fired = fired;
    this.handles = new Map();
    this.generation = new Map();
    this.channel = new MessageChannel();
    this.queue = [];
    this.channel.port1.onmessage = () => this.arm(this.queue.shift());
  }

  start(id, ms) {
    this.stop(id);
    const generation = (this.generation.get(id) || 0) + 1;
    this.generation.set(id, generation);
    this.queue.push({ id, ms, generation });
    this.channel.port2.postMessage(0);
  }

  stop(id) {
    this.generation.set(id, (this.generation.get(id) || 0) + 1);
    const handle = this.handles.get(id);
    if (handle !== undefined) {
      clearTimeout(handle);
      this.handles.delete(id);
    }
  }

  arm({ id, ms, generation }) {
    if (this.generation.get(id) !== generation) return; // stopped or restarted meanwhile
    this.handles.set(
      id,
      setTimeout(() => {
        this.handles.delete(id);
        if (this.generation.get(id) === generation) this.fired(id);
      }, ms)
    );
  }

  stopAll() {
    for (const id of [...this.generation.keys()]) this.stop(id);
  }

  close() {
    this.stopAll();
    this.channel.port1.close();
  }
}
