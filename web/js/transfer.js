// Runs a read, a write or a safe write of the module (the core's clone engine and write job) over a
// line: a Web Serial port (SerialLine) or the demo radio (DemoPort). The engine's port is a logical
// one over the line: the engine opens and closes it between its attempts while the line itself stays
// open for the whole transfer.
import { TransferTimers } from './timers.js';

// The engine's three timers are 0-2; the safe write's restart wait takes the next id.
const RestartWait = 3;

export const Outcome = { Completed: 0, Cancelled: 1, PortUnavailable: 2 };
export const JobOutcome = { WrittenAndVerified: 0, Written: 1, AlreadyEqual: 2, Cancelled: 3, BackupNotSaved: 4, BandDiffers: 5, Failed: 6 };
export const Phase = { BackupRead: 0, RestartWait: 1, Write: 2, VerifyRead: 3 };
export const RadioState = { Untouched: 0, PartlyWritten: 1, WrittenNotVerified: 2, WrittenAndVerified: 3 };

function reasonOf(error) {
  return error && error.message ? error.message : String(error);
}

// kind: 'read', 'write' or 'safe'. ui: progress(percent, jobPercent), log(text), ask(question)
// -> Promise<boolean retry> (a read's { failure, portFailed }, a safe write's report),
// askBandChange(report) -> Promise<boolean write> for a radio set to another band (safe write), and optionally phase(phase, step, steps), beginEnabled(on),
// backupSaved(path). storeBackup() -> Promise<string failure> makes a backup lasting (safe write).
export class TransferRun {
  constructor(module, { kind, editor, line, ui, backupFolder = '/backups', backup = true, verify = true, storeBackup }) {
    this.module = module;
    this.kind = kind;
    this.editor = editor;
    this.line = line;
    this.ui = ui;
    this.finished = false;
    this.buffer = [];
    this.logicalOpen = false;
    this.timers = new TransferTimers((id) => {
      if (this.finished) return;
      if (id === RestartWait) this.job.restartWaitElapsed();
      else this.job.timerFired(id);
    });
    this.host = this.makeHost(storeBackup);
    this.job =
      kind === 'safe'
        ? new module.SafeWrite(editor, backup, verify, backupFolder, this.host)
        : new module.Clone(kind === 'write', editor, this.host);
  }

  makeHost(storeBackup) {
    const line = this.line;
    const port = {
      open: () => {
        if (!line.isOpen) return line.lastError || 'the port is closed';
        this.logicalOpen = true;
        this.buffer = [];
        return '';
      },
      close: () => {
        this.logicalOpen = false;
      },
      discardInput: () => {
        this.buffer = [];
      },
      write: (bytes) => line.write(bytes),
      bytesWaiting: () => this.buffer.length,
      readWaiting: () => {
        const bytes = Uint8Array.from(this.buffer);
        this.buffer = [];
        return bytes;
      },
      systemError: () => line.lastError || '',
    };
    const ui = this.ui;
    return {
      port,
      startTimer: (id, ms) => this.timers.start(id, ms),
      stopTimer: (id) => this.timers.stop(id),
      startRestartWait: (ms) => this.timers.start(RestartWait, ms),
      stopRestartWait: () => this.timers.stop(RestartWait),
      progress: (percent, jobPercent) => ui.progress(percent, jobPercent === undefined ? percent : jobPercent),
      beginEnabled: (on) => ui.beginEnabled && ui.beginEnabled(on),
      log: (text) => ui.log(text),
      showLog: () => {},
      phase: (phase, step, steps) => ui.phase && ui.phase(phase, step, steps),
      backupSaved: (path) => ui.backupSaved && ui.backupSaved(path),
      // Questions and the backup's storage are answered later, from a task of their own.
      ask: (question) => setTimeout(() => this.askUser(question), 0),
      askBandChange: (report) =>
        setTimeout(async () => {
          if (this.finished) return;
          const write = await this.ui.askBandChange(report);
          if (!this.finished) this.job.answerBandChange(write);
        }, 0),
      storeBackup: (path, failure) =>
        setTimeout(async () => {
          let problem = failure;
          if (!problem && storeBackup) problem = await storeBackup(path);
          if (!this.finished) this.job.backupStored(problem || '');
        }, 0),
      completed: () => {
        if (this.kind === 'read') this.editor.adoptRead(this.job);
      },
      openFailed: (reason) => {
        this.failure = reason;
      },
      ended: (result) => this.finish(result),
    };
  }

  async askUser(question) {
    if (this.finished) return;
    // A read's question says whether the port failed (it went away) rather than the radio.
    const asked = this.kind === 'safe' ? question : { failure: question, portFailed: this.job.portFailed() };
    const retry = await this.ui.ask(asked);
    if (this.finished) return;
    if (retry && !this.line.isOpen) {
      // The cable may have been plugged in again: the line is opened anew before the retry.
      try {
        await this.line.open();
      } catch (error) {
        this.line.lastError = reasonOf(error);
      }
    }
    this.job.answer(retry);
  }

  // Opens the line and runs the transfer; resolves with the outcome: for a read or write
  // { outcome, failure }, for a safe write the job's report.
  start() {
    this.done = new Promise((resolve) => {
      this.resolve = resolve;
    });
    this.run();
    return this.done;
  }

  async run() {
    this.line.onData = (bytes) => {
      if (!this.logicalOpen || this.finished) return;
      for (const byte of bytes) this.buffer.push(byte);
      this.job.portEvent();
    };
    this.line.onLost = (reason) => {
      this.logicalOpen = false;
      if (!this.finished) this.job.portLost(reason);
    };
    try {
      await this.line.open();
    } catch (error) {
      const failure = reasonOf(error);
      this.finish(this.kind === 'safe' ? { outcome: JobOutcome.Failed, radio: RadioState.Untouched, failure, portFailed: true } : Outcome.PortUnavailable, failure);
      return;
    }
    if (this.kind === 'safe') this.job.start();
    else this.job.begin();
  }

  // Cancel: stops at once in any phase.
  cancel() {
    if (this.finished) return;
    if (this.kind === 'safe') {
      this.job.cancel();
    } else {
      this.job.abandon();
      this.finish(Outcome.Cancelled);
    }
  }

  finish(result, failure) {
    if (this.finished) return;
    this.finished = true;
    this.timers.close();
    let outcome = result;
    if (this.kind !== 'safe') outcome = { outcome: result, failure: failure || this.failure || this.job.failureReason(), portFailed: this.job.portFailed() };
    const job = this.job;
    // The job is released after the call that reported its end has returned.
    setTimeout(() => job.delete(), 0);
    this.line.close().then(() => this.resolve(outcome));
  }
}
