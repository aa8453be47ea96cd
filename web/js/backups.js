// The radio backups of the page: the core's backup store writes them as data files into a folder of
// the module's file system, which lives in the browser's IndexedDB and is synced after each change.
export const BackupFolder = '/backups';

export class BackupShelf {
  constructor(module) {
    this.module = module;
    this.ready = this.mount();
  }

  async mount() {
    const { FS, IDBFS } = this.module;
    FS.mkdirTree(BackupFolder);
    try {
      FS.mount(IDBFS, {}, BackupFolder);
      await this.sync(true);
      this.failure = '';
    } catch (error) {
      // Without IndexedDB (a private window that refuses it) the backups live as long as the page.
      this.failure = error && error.message ? error.message : String(error);
    }
  }

  // populate: read the stored files into the folder; otherwise store the folder's files.
  sync(populate) {
    return new Promise((resolve, reject) => {
      this.module.FS.syncfs(populate, (error) => (error ? reject(error) : resolve()));
    });
  }

  // Makes the folder's files lasting; resolves with '' or the browser's words of the failure.
  async store() {
    try {
      await this.sync(false);
      return '';
    } catch (error) {
      return error && error.message ? error.message : String(error);
    }
  }

  list() {
    return this.module.listBackups(BackupFolder);
  }

  bytes(path) {
    return this.module.readFileBytes(path);
  }

  async remove(path) {
    this.module.removeFile(path);
    return this.store();
  }
}
