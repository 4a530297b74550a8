// Preloaded into a helper process (the static server): it ends when the process that started it
// ends, even by SIGKILL, as the IPC channel then closes.
if (process.channel) {
  process.channel.unref();
  process.on('disconnect', () => process.exit(0));
}
