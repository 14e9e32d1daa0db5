-- The test database of the exchange tests: the tables and the stored
-- procedures of interface revision 8 after the MySQL conventions (a write
-- procedure is (OUT status, IN ..., OUT message); a read procedure ends in a
-- SELECT), an editable description row, and hooks a test sets to force a
-- write procedure's status or message, a delay (for time-outs) or a
-- serialisation failure, and a gate that holds reads. Loaded into the database that scripts/test_database
-- makes for the benchmarks, and into the one that each test program makes
-- for its run (engine/io/database/mariadb_run_database_test_helper.h).

CREATE TABLE database_description (
  interface_version BIGINT NULL,
  data_column_query_method INT NULL,
  force_reviewer_popup INT NULL,
  reviewer_name VARCHAR(255) NULL,
  write_all_datapoints_at_once INT NULL,
  follow_up_count INT NOT NULL DEFAULT 0
);
INSERT INTO database_description VALUES (8, 0, 1, 'Reviewer Ada', 1, 0);

-- One row; a test sets it and puts it back.
CREATE TABLE test_hooks (
  forced_status INT NULL,
  forced_message VARCHAR(1000) NULL,
  delay_seconds DOUBLE NOT NULL DEFAULT 0,
  serialisation_failures INT NOT NULL DEFAULT 0,
  -- A column whose field the all-columns query leaves out.
  hidden_field VARCHAR(255) NULL,
  -- The write call, counted from 1, that fails.
  fail_after_calls INT NULL,
  -- The write call, counted from 1, whose connection the server drops.
  drop_connection_after_calls INT NULL
);
INSERT INTO test_hooks VALUES (NULL, NULL, 0, 0, NULL, NULL, NULL);

-- The gate of the dataset list's (the web page's dataset too) and the
-- column values' reads, for a
-- server that holds a read as long as a test wants: while passes_left is
-- set, each read takes a pass or waits until the test clears it. Not
-- transactional, so that a count is seen at once whatever transaction the
-- reading connection is in.
CREATE TABLE test_read_gate (
  passes_left INT NULL,
  reads_started INT NOT NULL DEFAULT 0,
  reads_passed INT NOT NULL DEFAULT 0,
  -- Calls that read a record's values, gate or not: what an exchange
  -- costs the server.
  value_reads INT NOT NULL DEFAULT 0
) ENGINE=MEMORY;
INSERT INTO test_read_gate VALUES (NULL, 0, 0, 0);

CREATE TABLE datasets (
  dataset_id VARCHAR(255) NOT NULL PRIMARY KEY,
  dataset_name VARCHAR(255) NULL,
  dataset_description TEXT NULL,
  dataset_start DATETIME(6) NULL,
  dataset_end DATETIME(6) NULL,
  dataset_timestep INT NULL,
  dataset_timezone INT NULL,
  dataset_displacement_height DOUBLE NULL,
  dataset_elevation DOUBLE NULL,
  dataset_elevation_units VARCHAR(20) NULL,
  dataset_inst_ht_meas_units VARCHAR(20) NULL,
  dataset_latitude DOUBLE NULL,
  dataset_longitude DOUBLE NULL,
  doc_history_notes TEXT NULL,
  permission_change_data_structure VARCHAR(5) NULL,
  permission_change_dataset_info VARCHAR(5) NULL,
  permission_change_numeric_data INT NULL,
  permission_change_column_properties INT NULL,
  permission_change_flag_properties INT NULL,
  permission_change_flagged_segments INT NULL,
  permission_change_calibration_constants INT NULL,
  web_page_dataset INT NOT NULL DEFAULT 0,
  concluded INT NOT NULL DEFAULT 0,
  -- NULL: listed to every user; else only to that user.
  owner_name VARCHAR(255) NULL,
  concluded_by VARCHAR(255) NULL
);
INSERT INTO datasets VALUES
  ('M-001', 'Mast one', 'Coastal mast', '2023-01-01 00:00:00', '2024-01-01 00:00:00', 10, 60, 0.5, 12.5, 'ft', 'm',
   54.25, -7.5, 'Checked twice', 'true', 'yes', 1, 1, 1, 1, 0, 1, 0, NULL, NULL),
  ('M-002', 'Mast two', NULL, '2023-06-01 00:00:00', '2023-07-01 00:00:00', 60, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, '0', 'no', 0, 0, 0, 0, 0, 0, 0, NULL, NULL),
  ('M-003', 'No time step', 'Broken record', '2023-06-01 00:00:00', '2023-07-01 00:00:00', NULL, 0, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, '1', '1', 1, 1, 1, 1, 1, 0, 0, NULL, NULL),
  -- The import's datasets, listed to the login of the tests only: six
  -- ten-minute steps one hour east of UTC.
  ('T-IMP', 'Import mast', 'Hill top', '2023-03-01 00:00:00', '2023-03-01 01:00:00', 10, 60, 3.28084, 250, 'm', 'ft',
   51.5, -2.25, 'Imported note', '1', '1', 1, 1, 1, 1, 1, 0, 0, 'aeolyte', NULL),
  ('T-NOLOC', 'No place', NULL, '2023-03-01 00:00:00', '2023-03-01 01:00:00', 10, 0, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, '1', '1', 1, 1, 1, 1, 1, 0, 0, 'aeolyte', NULL);

-- Columns are known by text IDs; a procedure that takes a number gets it
-- converted.
CREATE TABLE data_columns (
  dataset_id VARCHAR(255) NOT NULL,
  column_id VARCHAR(255) NOT NULL,
  column_name VARCHAR(255) NOT NULL,
  measurement_type INT NULL,
  packed_values LONGTEXT NULL,
  sub_type INT NOT NULL DEFAULT 1,
  height DOUBLE NOT NULL DEFAULT 0,
  units VARCHAR(50) NOT NULL DEFAULT '',
  group_id VARCHAR(255) NOT NULL DEFAULT '',
  verbose_label VARCHAR(255) NULL,
  color INT NULL,
  is_visible INT NULL,
  column_order INT NOT NULL DEFAULT 0,  -- the order the procedures give
  PRIMARY KEY (dataset_id, column_id)
);
INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, column_order) VALUES
  ('M-001', 'Speed 80 m', 'Speed 80 m', 1, 1), ('M-001', 'Dir `80` m', 'Dir `80` m', 3, 2);
-- A speed with its deviation, a direction, a temperature whose label is
-- taken, and a quality column of two columns.
INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, sub_type, height, units, group_id,
                          verbose_label, color, is_visible) VALUES
  ('T-IMP', 'C1', 'WS80', 1, 1, 80, 'm/s', 'G80', 'Speed at 80', 255, 1),
  ('T-IMP', 'C2', 'WS80SD', 1, 2, 80, 'm/s', 'G80', NULL, NULL, NULL),
  ('T-IMP', 'C3', 'WD78', 3, 1, 78, 'deg', 'G78', NULL, NULL, 0),
  ('T-IMP', 'C4', 'WD78', 4, 1, 2, 'C', 'GT', NULL, NULL, NULL),
  ('T-IMP', 'C5', 'QC', 100, 1, 0, '', ' C1 , C3 ', NULL, NULL, NULL),
  ('T-NOLOC', 'N1', 'WS10', 1, 1, 10, 'm/s', 'G10', NULL, NULL, NULL);

CREATE TABLE data_points (
  dataset_id VARCHAR(255) NOT NULL,
  column_id VARCHAR(255) NOT NULL,
  time_stamp DATETIME(6) NOT NULL,
  step_number BIGINT NULL,
  value DOUBLE NULL,
  PRIMARY KEY (dataset_id, column_id, time_stamp),
  -- The rows of a dataset in time order with their values (and the key's
  -- column ID): the query of all columns groups them as they come, with no
  -- temporary table to sort and spill to disk.
  KEY data_points_by_time (dataset_id, time_stamp, value)
);
INSERT INTO data_points VALUES
  ('M-001', 'Speed 80 m', '2023-01-01 00:00:00', 0, 7.25), ('M-001', 'Speed 80 m', '2023-01-01 00:10:00.123456', 1, NULL),
  ('M-001', 'Dir `80` m', '2023-01-01 00:00:00', 0, 270),
  ('T-IMP', 'C1', '2023-03-01 00:00:00', 0, 5.5), ('T-IMP', 'C1', '2023-03-01 00:10:00', 1, 6.25),
  ('T-IMP', 'C1', '2023-03-01 00:20:00', 2, 6.5), ('T-IMP', 'C1', '2023-03-01 00:30:00', 3, 7),
  ('T-IMP', 'C1', '2023-03-01 00:40:00', 4, NULL), ('T-IMP', 'C1', '2023-03-01 00:50:00', 5, 9.75),
  ('T-IMP', 'C2', '2023-03-01 00:00:00', 0, 0.5), ('T-IMP', 'C2', '2023-03-01 00:10:00', 1, 0.75),
  ('T-IMP', 'C2', '2023-03-01 00:20:00', 2, 0.25), ('T-IMP', 'C2', '2023-03-01 00:30:00', 3, 0.5),
  ('T-IMP', 'C2', '2023-03-01 00:40:00', 4, 1), ('T-IMP', 'C2', '2023-03-01 00:50:00', 5, 1.25),
  ('T-IMP', 'C3', '2023-03-01 00:00:00', 0, 270), ('T-IMP', 'C3', '2023-03-01 00:10:00', 1, 275),
  ('T-IMP', 'C3', '2023-03-01 00:20:00', 2, 280), ('T-IMP', 'C3', '2023-03-01 00:30:00', 3, 285),
  ('T-IMP', 'C3', '2023-03-01 00:40:00', 4, 290), ('T-IMP', 'C3', '2023-03-01 00:50:00', 5, 295),
  ('T-IMP', 'C4', '2023-03-01 00:00:00', 0, 4.5), ('T-IMP', 'C4', '2023-03-01 00:10:00', 1, 4.25),
  ('T-IMP', 'C4', '2023-03-01 00:20:00', 2, 4), ('T-IMP', 'C4', '2023-03-01 00:30:00', 3, 3.75),
  ('T-IMP', 'C4', '2023-03-01 00:40:00', 4, 3.5), ('T-IMP', 'C4', '2023-03-01 00:50:00', 5, 3.25),
  ('T-IMP', 'C5', '2023-03-01 00:00:00', 0, 1), ('T-IMP', 'C5', '2023-03-01 00:10:00', 1, 1),
  ('T-IMP', 'C5', '2023-03-01 00:20:00', 2, 1), ('T-IMP', 'C5', '2023-03-01 00:30:00', 3, 1),
  ('T-IMP', 'C5', '2023-03-01 00:40:00', 4, 1), ('T-IMP', 'C5', '2023-03-01 00:50:00', 5, 0),
  ('T-NOLOC', 'N1', '2023-03-01 00:00:00', 0, 3);

CREATE TABLE flags (
  dataset_id VARCHAR(255) NOT NULL,
  flag_id VARCHAR(255) NOT NULL,
  flag_name VARCHAR(255) NULL,
  flag_colour INT NULL,
  description VARCHAR(255) NOT NULL DEFAULT '',
  include_in_calcs INT NOT NULL DEFAULT 0,
  show_in_graphs INT NOT NULL DEFAULT 1,
  tower_shading INT NOT NULL DEFAULT 0,
  invalid_data INT NOT NULL DEFAULT 0,
  synthesized_data INT NOT NULL DEFAULT 0,
  PRIMARY KEY (dataset_id, flag_id)
);
-- The three special-purpose flags, and two flags of one name.
INSERT INTO flags VALUES
  ('T-IMP', 'F1', 'Shaded', 100, 'Tower shadow', 0, 1, 1, 0, 0),
  ('T-IMP', 'F2', 'Invalid', 200, 'Bad data', 0, 1, 0, 1, 0),
  ('T-IMP', 'F3', 'Synthesized', 300, 'Filled', 1, 0, 0, 0, 1),
  ('T-IMP', 'F4', 'Icing', 400, 'Ice on the cups', 0, 1, 0, 0, 0),
  ('T-IMP', 'F5', 'Icing', 500, 'Ice on the vane', 0, 1, 0, 0, 0);
CREATE TABLE flagged_segments (
  dataset_id VARCHAR(255) NOT NULL,
  flag_id VARCHAR(255) NOT NULL,
  column_id VARCHAR(255) NOT NULL,
  segment_start DATETIME(6) NOT NULL,
  segment_end DATETIME(6) NOT NULL
);
INSERT INTO flagged_segments VALUES
  ('T-IMP', 'F4', 'C1', '2023-03-01 00:05:00', '2023-03-01 00:25:00'),
  ('T-IMP', 'F5', 'C3', '2023-03-01 00:30:00', '2023-03-01 00:40:00'),
  ('T-IMP', 'F2', 'C3', '2023-03-01 00:50:00', '2023-03-01 00:50:00'),
  ('T-IMP', 'F2', 'C9', '2023-03-01 00:00:00', '2023-03-01 00:50:00');
CREATE TABLE document_history (
  event_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dataset_id VARCHAR(255) NOT NULL,
  event_time DATETIME(6) NULL,
  event_text TEXT NULL,
  event_blob LONGBLOB NULL,
  event_value DOUBLE NULL,
  event_count INT NULL,
  -- The older versions' modification record.
  type INT NOT NULL DEFAULT 0,
  user VARCHAR(255) NOT NULL DEFAULT '',
  modification_time DATETIME(6) NOT NULL DEFAULT '2000-01-01',
  start_time DATETIME(6) NOT NULL DEFAULT '2000-01-01',
  end_time DATETIME(6) NOT NULL DEFAULT '2000-01-01',
  time_steps INT NOT NULL DEFAULT 0,
  data_columns TEXT NOT NULL DEFAULT '',
  text1 TEXT NOT NULL DEFAULT '',
  text2 TEXT NOT NULL DEFAULT '',
  float_array TEXT NOT NULL DEFAULT ''
);
-- Texts and bytes of several sizes, and NULLs, for the conversions.
INSERT INTO document_history (dataset_id, event_time, event_text, event_blob, event_value, event_count) VALUES
  ('M-001', '2023-02-03 04:05:06.250000', 'Short', UNHEX('00FF10'), 3.0, 3),
  ('M-001', NULL, REPEAT('abcdefghij', 200), REPEAT(UNHEX('0102030405060708'), 2500), NULL, NULL),
  ('M-001', '2023-02-03 04:05:06', CONCAT(REPEAT('x', 1022), 'zz'), REPEAT(UNHEX('A5'), 8193), -2.5, -7),
  ('M-001', '2023-02-03 04:05:06', 'Böe', NULL, 1e300, 2147483647);
-- Two records of the import's dataset, their lists joined both ways.
INSERT INTO document_history (dataset_id, type, user, modification_time, start_time, end_time, time_steps,
                              data_columns, text1, text2, float_array) VALUES
  ('T-IMP', 13, 'ada', '2023-03-02 10:00:00.5', '2023-03-01 00:00:00', '2023-03-01 01:00:00', 6,
   'WS80>|<WD78', 'Scaled', '', '1.5|2.5|'),
  ('T-IMP', 13, 'bo', '2023-03-03 10:00:00', '2023-03-01 00:00:00', '2023-03-01 00:30:00', 3, 'WS80||WD78', '', '',
   '');
CREATE TABLE calibration_events (
  dataset_id VARCHAR(255) NOT NULL,
  column_id VARCHAR(255) NOT NULL,
  event_time DATETIME(6) NOT NULL,
  slope DOUBLE NULL,
  offset_value DOUBLE NULL,
  serial_number VARCHAR(255) NOT NULL DEFAULT '',
  boom_orientation DOUBLE NULL
);
INSERT INTO calibration_events VALUES
  ('T-IMP', 'C1', '2023-03-01 00:00:00', 0.765, 0.35, 'A1', 270),
  ('T-IMP', 'C1', '2023-03-01 00:30:00', 0.77, 0.3, 'A2', 270),
  ('T-IMP', 'C9', '2023-03-01 00:30:00', 1, 0, 'gone', NULL);
CREATE TABLE reviewer_info (
  dataset_id VARCHAR(255) NOT NULL,
  reviewer_name VARCHAR(255) NOT NULL,
  review_time DATETIME(6) NOT NULL,
  review_note TEXT NULL,
  review_end DATETIME(6) NULL
);
INSERT INTO reviewer_info VALUES
  ('T-IMP', 'Ada', '2023-03-01 00:00:00', NULL, '2023-03-01 00:40:00'),
  ('T-IMP', 'Bo', '2023-03-01 00:10:00', NULL, '2023-03-01 00:20:00');

DELIMITER //

-- The hooks every write procedure obeys before its work: a delay, a
-- serialisation failure while the counter is above 0, a forced status and
-- message after it.
CREATE PROCEDURE test_apply_hooks_before()
BEGIN
  DECLARE delay DOUBLE;
  DECLARE failures INT;
  SELECT delay_seconds, serialisation_failures INTO delay, failures FROM test_hooks LIMIT 1;
  -- A sleep cut short by KILL QUERY (a driver's cancel) ends the call as
  -- an interrupted query would; SLEEP alone answers 1 and goes on.
  IF delay > 0 AND SLEEP(delay) = 1 THEN
    SIGNAL SQLSTATE '70100' SET MESSAGE_TEXT = 'Query execution was interrupted';
  END IF;
  IF failures > 0 THEN
    UPDATE test_hooks SET serialisation_failures = failures - 1;
    COMMIT;
    SIGNAL SQLSTATE '40001' SET MESSAGE_TEXT = 'Serialisation failure forced by the test hooks';
  END IF;
END //

CREATE PROCEDURE test_apply_hooks_after(INOUT status BIGINT, INOUT message VARCHAR(1000))
BEGIN
  DECLARE forced_status_value INT;
  DECLARE forced_message_value VARCHAR(1000);
  DECLARE calls_left INT;
  DECLARE calls_to_drop INT;
  SELECT forced_status, forced_message, fail_after_calls, drop_connection_after_calls
    INTO forced_status_value, forced_message_value, calls_left, calls_to_drop FROM test_hooks LIMIT 1;
  IF calls_to_drop IS NOT NULL THEN
    IF calls_to_drop <= 1 THEN
      KILL CONNECTION CONNECTION_ID();
    END IF;
    UPDATE test_hooks SET drop_connection_after_calls = calls_to_drop - 1;
  END IF;
  IF calls_left IS NOT NULL THEN
    IF calls_left <= 1 THEN
      SET status = 0, message = 'Failure forced by the test hooks';
    END IF;
    UPDATE test_hooks SET fail_after_calls = calls_left - 1;
  END IF;
  IF forced_status_value IS NOT NULL THEN
    SET status = forced_status_value;
  END IF;
  IF forced_message_value IS NOT NULL THEN
    SET message = forced_message_value;
  END IF;
END //

CREATE PROCEDURE aeolyx_ReadInterfaceDescription()
BEGIN
  SELECT interface_version, data_column_query_method, force_reviewer_popup, reviewer_name, write_all_datapoints_at_once FROM database_description LIMIT 1;
END //

-- The read gate, for two minutes at most. A wait ended by KILL QUERY (a
-- driver's cancel) fails the call as interrupted.
CREATE PROCEDURE test_apply_read_gate()
BEGIN
  DECLARE waits INT DEFAULT 0;
  UPDATE test_read_gate SET reads_started = reads_started + 1;
  WHILE (SELECT passes_left FROM test_read_gate LIMIT 1) = 0 AND waits < 12000 DO
    IF SLEEP(0.01) = 1 THEN
      SIGNAL SQLSTATE '70100' SET MESSAGE_TEXT = 'Query execution was interrupted';
    END IF;
    SET waits = waits + 1;
  END WHILE;
  UPDATE test_read_gate SET passes_left = GREATEST(passes_left - 1, 0), reads_passed = reads_passed + 1;
END //

CREATE PROCEDURE aeolyx_ReadListOfDataSetsR3(IN p_user_name VARCHAR(255))
BEGIN
  CALL test_apply_read_gate();
  SELECT * FROM datasets WHERE p_user_name IS NOT NULL AND (owner_name IS NULL OR owner_name = p_user_name)
    ORDER BY dataset_id;
END //

CREATE PROCEDURE aeolyx_ReadDataColumnPropertiesR2(IN p_dataset_id VARCHAR(255))
BEGIN
  SELECT measurement_type AS type, sub_type, height, column_name AS label, units, column_id, group_id, verbose_label,
         color, is_visible
    FROM data_columns WHERE dataset_id = p_dataset_id ORDER BY column_order, column_id;
END //

CREATE PROCEDURE aeolyx_ReadAllDataColumns(IN p_dataset_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6))
BEGIN
  UPDATE test_read_gate SET value_reads = value_reads + 1;
  SELECT GROUP_CONCAT(CONCAT('MAX(CASE WHEN column_id = ', QUOTE(column_id), ' THEN value END) AS `',
                           REPLACE(column_id, '`', '``'), '`') ORDER BY column_order, column_id SEPARATOR ', ')
    INTO @aeolyx_pivot FROM data_columns
    WHERE dataset_id = p_dataset_id AND column_id <> COALESCE((SELECT hidden_field FROM test_hooks LIMIT 1), '');
  SET @aeolyx_sql = CONCAT('SELECT time_stamp, ', COALESCE(@aeolyx_pivot, 'NULL AS no_columns'),
                           ' FROM data_points FORCE INDEX (data_points_by_time)',
                           ' WHERE dataset_id = ? AND time_stamp >= ? AND time_stamp < ?',
                           ' GROUP BY time_stamp ORDER BY time_stamp');
  SET @aeolyx_dataset = p_dataset_id, @aeolyx_start = p_start, @aeolyx_end = p_end;
  PREPARE aeolyx_statement FROM @aeolyx_sql;
  EXECUTE aeolyx_statement USING @aeolyx_dataset, @aeolyx_start, @aeolyx_end;
  DEALLOCATE PREPARE aeolyx_statement;
END //

CREATE PROCEDURE aeolyx_ReadDataColumn(IN p_dataset_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6))
BEGIN
  CALL test_apply_read_gate();
  UPDATE test_read_gate SET value_reads = value_reads + 1;
  SELECT value, time_stamp FROM data_points WHERE dataset_id = p_dataset_id AND column_id = p_column_id AND time_stamp >= p_start AND time_stamp < p_end ORDER BY time_stamp;
END //

CREATE PROCEDURE aeolyx_ReadDataColumnWithStepNumber(IN p_dataset_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6))
BEGIN
  UPDATE test_read_gate SET value_reads = value_reads + 1;
  -- Newest first: the reader places each value by its step.
  SELECT step_number, value FROM data_points WHERE dataset_id = p_dataset_id AND column_id = p_column_id AND time_stamp >= p_start AND time_stamp < p_end ORDER BY time_stamp DESC;
END //

CREATE PROCEDURE aeolyx_ReadFlagProperties(IN p_dataset_id VARCHAR(255))
BEGIN
  SELECT flag_id, flag_name AS name, description, flag_colour AS color, include_in_calcs, show_in_graphs,
         tower_shading, invalid_data, synthesized_data
    FROM flags WHERE dataset_id = p_dataset_id ORDER BY flag_id;
END //

CREATE PROCEDURE aeolyx_ReadFlaggedSegments(IN p_dataset_id VARCHAR(255))
BEGIN
  SELECT flag_id, column_id, segment_start AS start_time, segment_end AS end_time FROM flagged_segments WHERE dataset_id = p_dataset_id ORDER BY segment_start;
END //

CREATE PROCEDURE aeolyx_ReadDocumentHistoryR2(IN p_dataset_id VARCHAR(255))
BEGIN
  SELECT event_id, event_time, event_text, event_blob, event_value, event_count, type, user, modification_time,
         start_time, end_time, time_steps, data_columns, text1, text2, float_array, event_blob AS binary_blob
    FROM document_history WHERE dataset_id = p_dataset_id ORDER BY event_id;
END //

CREATE PROCEDURE aeolyx_ReadCalibrationEvents(IN p_dataset_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6))
BEGIN
  SELECT column_id, event_time AS start_time, slope, offset_value AS `offset`, serial_number, boom_orientation
    FROM calibration_events WHERE dataset_id = p_dataset_id AND event_time >= p_start AND event_time < p_end ORDER BY event_time;
END //

CREATE PROCEDURE aeolyx_ReadReviewerInfo(IN p_dataset_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6))
BEGIN
  SELECT reviewer_name, review_time AS start_time, review_end AS end_time, review_note FROM reviewer_info WHERE dataset_id = p_dataset_id AND review_time >= p_start AND review_time < p_end ORDER BY review_time;
END //

CREATE PROCEDURE aeolyx_ReadWebBasedDatasetInfo(IN p_user_name VARCHAR(255))
BEGIN
  CALL test_apply_read_gate();
  SELECT * FROM datasets WHERE web_page_dataset = 1 LIMIT 1;
END //

CREATE PROCEDURE aeolyx_WriteDataPoint(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_time_stamp DATETIME(6), IN p_value DOUBLE, OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  INSERT INTO data_points (dataset_id, column_id, time_stamp, value) VALUES (p_dataset_id, p_column_id, p_time_stamp, p_value) ON DUPLICATE KEY UPDATE value = p_value;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_DeleteFlaggedSegments(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  DELETE FROM flagged_segments WHERE dataset_id = p_dataset_id AND segment_start >= p_start AND segment_end <= p_end;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_WriteFlaggedSegmentR2(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_flag_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  INSERT INTO flagged_segments (dataset_id, flag_id, column_id, segment_start, segment_end) VALUES (p_dataset_id, p_flag_id, p_column_id, p_start, p_end);
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_DeleteFlagR2(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_flag_id VARCHAR(255), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  DELETE FROM flags WHERE dataset_id = p_dataset_id AND flag_id = p_flag_id;
  CALL test_apply_hooks_after(status, message);
END //

-- A flag without a database ID gets the next one of its dataset, above
-- every one it had (a removed flag's ID is not given again).
CREATE PROCEDURE aeolyx_AddOrUpdateFlagR2(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_flag_id VARCHAR(255), IN p_flag_name VARCHAR(255), IN p_description VARCHAR(255), IN p_colour BIGINT, IN p_include INT, IN p_show INT, IN p_tower_shading INT, IN p_invalid INT, IN p_synthesized INT, OUT o_flag_id VARCHAR(255), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  SET o_flag_id = IF(p_flag_id IS NULL OR p_flag_id = '',
                    CONCAT('F', (SELECT COALESCE(MAX(CAST(SUBSTRING(flag_id, 2) AS UNSIGNED)), 0) + 1
                                 FROM flags WHERE dataset_id = p_dataset_id)), p_flag_id);
  INSERT INTO flags VALUES (p_dataset_id, o_flag_id, p_flag_name, p_colour, p_description, p_include, p_show,
                            p_tower_shading, p_invalid, p_synthesized)
    ON DUPLICATE KEY UPDATE flag_name = p_flag_name, flag_colour = p_colour, description = p_description,
      include_in_calcs = p_include, show_in_graphs = p_show, tower_shading = p_tower_shading,
      invalid_data = p_invalid, synthesized_data = p_synthesized;
  CALL test_apply_hooks_after(status, message);
END //

-- A column without a database ID gets the next one of its dataset.
CREATE PROCEDURE aeolyx_AddOrUpdateColumnR2(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_type INT, IN p_sub_type INT, IN p_column_name VARCHAR(255), IN p_height DOUBLE, IN p_units VARCHAR(50), IN p_label VARCHAR(255), IN p_color BIGINT, IN p_parents VARCHAR(1000), IN p_visible INT, OUT o_column_id VARCHAR(255), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  SET o_column_id = IF(p_column_id IS NULL OR p_column_id = '',
                      CONCAT('K', (SELECT COUNT(*) + 1 FROM data_columns WHERE dataset_id = p_dataset_id)), p_column_id);
  INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, sub_type, height, units, group_id,
                            verbose_label, color, is_visible, column_order)
    VALUES (p_dataset_id, o_column_id, p_column_name, p_type, p_sub_type, p_height, p_units,
            IF(p_parents = '', o_column_id, p_parents), p_label, p_color, p_visible,
            (SELECT COUNT(*) + 1 FROM data_columns c WHERE c.dataset_id = p_dataset_id))
    ON DUPLICATE KEY UPDATE column_name = p_column_name, measurement_type = p_type, sub_type = p_sub_type,
      height = p_height, units = p_units, group_id = IF(p_parents = '', group_id, p_parents), verbose_label = p_label,
      color = p_color, is_visible = p_visible;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_WriteDocumentHistoryEventR3(OUT status BIGINT, IN p_event_number INT, IN p_dataset_id VARCHAR(255), IN p_type INT, IN p_user VARCHAR(255), IN p_description TEXT, IN p_modified DATETIME(6), IN p_start DATETIME(6), IN p_end DATETIME(6), IN p_time_steps INT, IN p_columns TEXT, IN p_text1 TEXT, IN p_text2 TEXT, IN p_values TEXT, IN p_blob LONGBLOB, OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  INSERT INTO document_history (dataset_id, event_text, event_blob, type, user, modification_time, start_time,
                                end_time, time_steps, data_columns, text1, text2, float_array)
    VALUES (p_dataset_id, p_description, p_blob, p_type, p_user, p_modified, p_start, p_end, p_time_steps, p_columns,
            p_text1, p_text2, p_values);
  CALL test_apply_hooks_after(status, message);
END //

-- A dataset without a database ID gets a new one and is listed to the
-- login that added it; its period is set by the follow-up.
CREATE PROCEDURE aeolyx_AddOrUpdateDatasetR4(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_dataset_name VARCHAR(255), IN p_description TEXT, IN p_note TEXT, IN p_timezone INT, IN p_timestep INT, IN p_displacement_height DOUBLE, IN p_elevation DOUBLE, IN p_longitude DOUBLE, IN p_latitude DOUBLE, IN p_height_units VARCHAR(20), IN p_elevation_units VARCHAR(20), IN p_info INT, IN p_numeric INT, IN p_columns INT, IN p_structure INT, IN p_flags INT, IN p_segments INT, IN p_calibration INT, OUT o_dataset_id VARCHAR(255), OUT o_info INT, OUT o_numeric INT, OUT o_columns INT, OUT o_structure INT, OUT o_flags INT, OUT o_segments INT, OUT o_calibration INT, OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  SET o_dataset_id = IF(p_dataset_id IS NULL OR p_dataset_id = '',
                       CONCAT('X-', (SELECT COUNT(*) + 1 FROM datasets)), p_dataset_id);
  INSERT INTO datasets (dataset_id, dataset_name, dataset_description, dataset_start, dataset_end, dataset_timestep,
                        dataset_timezone, dataset_displacement_height, dataset_elevation, dataset_elevation_units,
                        dataset_inst_ht_meas_units, dataset_latitude, dataset_longitude, doc_history_notes,
                        permission_change_data_structure, permission_change_dataset_info,
                        permission_change_numeric_data, permission_change_column_properties,
                        permission_change_flag_properties, permission_change_flagged_segments,
                        permission_change_calibration_constants, owner_name)
    VALUES (o_dataset_id, p_dataset_name, p_description, '2000-01-01', '2000-01-01', p_timestep, p_timezone,
            p_displacement_height, p_elevation, p_elevation_units, p_height_units, p_latitude, p_longitude, p_note,
            p_structure, p_info, p_numeric, p_columns, p_flags, p_segments, p_calibration,
            SUBSTRING_INDEX(USER(), '@', 1))
    ON DUPLICATE KEY UPDATE dataset_name = p_dataset_name, dataset_description = p_description,
      dataset_timestep = p_timestep, dataset_timezone = p_timezone, dataset_displacement_height = p_displacement_height,
      dataset_elevation = p_elevation, dataset_latitude = p_latitude, dataset_longitude = p_longitude;
  SET o_info = p_info, o_numeric = p_numeric, o_columns = p_columns, o_structure = p_structure, o_flags = p_flags,
      o_segments = p_segments, o_calibration = p_calibration;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_DeleteCalibrationEvents(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  DELETE FROM calibration_events WHERE dataset_id = p_dataset_id AND column_id = p_column_id AND event_time >= p_start AND event_time < p_end;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_WriteCalibrationEventR2(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), IN p_offset DOUBLE, IN p_slope DOUBLE, IN p_boom_orientation DOUBLE, IN p_serial_number VARCHAR(255), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  INSERT INTO calibration_events VALUES (p_dataset_id, p_column_id, p_start, p_slope, p_offset, p_serial_number,
                                         p_boom_orientation);
  CALL test_apply_hooks_after(status, message);
END //

-- The dataset's period becomes that of its values.
CREATE PROCEDURE aeolyx_WriteDataFollowUp(OUT status BIGINT, IN p_dataset_id VARCHAR(255), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  UPDATE database_description SET follow_up_count = follow_up_count + 1;
  UPDATE datasets d SET
    dataset_start = COALESCE((SELECT MIN(time_stamp) FROM data_points p WHERE p.dataset_id = p_dataset_id), d.dataset_start),
    dataset_end = COALESCE((SELECT MAX(time_stamp) + INTERVAL d.dataset_timestep MINUTE FROM data_points p
                            WHERE p.dataset_id = p_dataset_id), d.dataset_end)
    WHERE d.dataset_id = p_dataset_id;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_DeleteReviewerInfo(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_reviewer_name VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  DELETE FROM reviewer_info WHERE dataset_id = p_dataset_id AND reviewer_name = p_reviewer_name AND review_time >= p_start AND review_time < p_end;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_WriteReviewerInfo(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_reviewer_name VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  INSERT INTO reviewer_info (dataset_id, reviewer_name, review_time, review_end) VALUES (p_dataset_id, p_reviewer_name, p_start, p_end);
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_WriteDocumentHistoryNotes(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_notes TEXT, OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  UPDATE datasets SET doc_history_notes = p_notes WHERE dataset_id = p_dataset_id;
  CALL test_apply_hooks_after(status, message);
END //

-- The user concludes the review of the dataset.
CREATE PROCEDURE aeolyx_WriteConcluded(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_user_name VARCHAR(255), OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  UPDATE datasets SET concluded = 1, concluded_by = p_user_name WHERE dataset_id = p_dataset_id;
  CALL test_apply_hooks_after(status, message);
END //

CREATE PROCEDURE aeolyx_WriteDataColumn(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id INT, IN p_values LONGTEXT, OUT message VARCHAR(1000))
BEGIN
  SET status = 1, message = '';
  CALL test_apply_hooks_before();
  UPDATE data_columns SET packed_values = p_values WHERE dataset_id = p_dataset_id AND column_id = p_column_id;
  CALL test_apply_hooks_after(status, message);
END //

DELIMITER ;
